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
# WERROR=ON: warnings are errors (CI). Passed to CMake only when given; the
# build folder keeps it for later builds until WERROR=OFF is given.
WERROR ?=
# The sanitizer build of `make test-asan`.
ASAN_BUILD ?= $(BUILD)-asan

# No "Entering directory" lines from the builds below, and no "Built target"
# line per target (CMAKE_TARGET_MESSAGES); compiler messages stay.
MAKEFLAGS += --no-print-directory
CMAKE_OPTIONS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TARGET_MESSAGES=OFF $(if $(WERROR),-DTONALIX_WERROR=$(WERROR))

.PHONY: deps deps-run configure configure-run build build-run run test test-asan bench fuzz clean install uninstall package

# What running needs, and that with what the tests need.
deps-run:
	@bash scripts/install-deps.sh run

deps:
	@bash scripts/install-deps.sh test

# `make run` configures a new build folder without the tests, so it needs no
# test libraries; a folder that `make test` configured keeps its tests.
configure-run: deps-run
	@if [ -f $(BUILD)/CMakeCache.txt ]; then cmake -S . -B $(BUILD) $(CMAKE_OPTIONS) >/dev/null; \
	else cmake -S . -B $(BUILD) $(CMAKE_OPTIONS) -DBUILD_TESTING=OFF >/dev/null; fi

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_OPTIONS) -DBUILD_TESTING=ON >/dev/null

# The program and its data files only.
build-run: configure-run
	@cmake --build $(BUILD) -j $(JOBS) --target tonalix

# Everything: the program, the tests and the benchmarks.
build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build-run
	@cd $(BUILD)/program && ./tonalix

test: build
	@cd $(BUILD) && ctest --output-on-failure --timeout $(TEST_TIMEOUT) -j $(JOBS)

# Every test built with AddressSanitizer and UndefinedBehaviorSanitizer, in
# $(ASAN_BUILD); the programs carry the sanitizers' settings and the leak
# suppressions (tests/sanitizer/lsan.supp), so a plain ctest there is the same.
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) $(CMAKE_OPTIONS) -DTONALIX_SANITIZE=ON -DBUILD_TESTING=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure --timeout $(TEST_TIMEOUT) -j $(JOBS)

bench: build
	@bash scripts/run-benchmarks.sh $(BUILD)

# The data-file fuzz target (clang, ASan, UBSan) for FUZZ_SECONDS (300).
fuzz:
	@bash fuzz/run-fuzz.sh $(BUILD)-fuzz

install: build-run
	cmake --install $(BUILD) --prefix $(PREFIX)
	-@command -v update-desktop-database >/dev/null && update-desktop-database -q $(PREFIX)/share/applications || true
	-@command -v gtk-update-icon-cache >/dev/null && gtk-update-icon-cache -q -t $(PREFIX)/share/icons/hicolor || true

uninstall:
	@bash scripts/uninstall.sh $(PREFIX)

# The Debian package $(BUILD)/tonalix_<version>_<arch>.deb (cmake/Package.cmake).
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
