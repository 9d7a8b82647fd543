# The two commands a newcomer needs:
#   make run   installs what is missing, builds and starts Tonalix
#   make test  installs what is missing, builds and runs every test
BUILD ?= build
# Where `make install` puts the program: the user's own prefix by default,
# PREFIX=/usr/local for all users.
PREFIX ?= $(HOME)/.local
JOBS ?= $(shell nproc)
# Seconds a single test may take before ctest ends it (tests with a TIMEOUT
# of their own keep it).
TEST_TIMEOUT ?= 120

.PHONY: deps configure build run test bench fuzz clean install uninstall package

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/program && ./tonalix

test: build
	cd $(BUILD) && ctest --output-on-failure --timeout $(TEST_TIMEOUT) -j $(JOBS)

bench: build
	@bash scripts/run-benchmarks.sh $(BUILD)

# The data-file fuzz target (clang, ASan, UBSan) for FUZZ_SECONDS (300).
fuzz:
	@bash fuzz/run-fuzz.sh $(BUILD)-fuzz

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)
	-@command -v update-desktop-database >/dev/null && update-desktop-database -q $(PREFIX)/share/applications || true
	-@command -v gtk-update-icon-cache >/dev/null && gtk-update-icon-cache -q -t $(PREFIX)/share/icons/hicolor || true

uninstall:
	@bash scripts/uninstall.sh $(PREFIX)

# The Debian package $(BUILD)/tonalix_<version>_<arch>.deb (cmake/Package.cmake).
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
