#pragma once
// The environment variables a test gives to the functions that look them up,
// instead of the process's own.

#include <map>
#include <string>

#include "datafile/DataLocation.h"

namespace tonalix {

struct Env {
  std::map<std::string, std::string> vars;
  EnvironmentLookup lookup() const {
    return [this](const char* name) -> const char* {
      auto it = vars.find(name);
      return it == vars.end() ? nullptr : it->second.c_str();
    };
  }
};

}  // namespace tonalix
