// What the fuzz targets share: a check that ends the run on a broken promise (libFuzzer keeps
// the input), and the shapes of well-formed traffic.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition)                                                      \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                \
    }                                                                              \
  } while (0)

namespace veltra {

// Every command of the traffic is two capital letters, then digits, capitals (a mode character)
// and blanks (a menu value), ended by ";"; a frequency carries 11 digits, and no transmit
// command is sent.
inline bool is_well_formed_traffic(const std::string& traffic) {
  std::size_t start = 0;
  while (start < traffic.size()) {
    const std::size_t end = traffic.find(';', start);
    if (end == std::string::npos) return false;
    const std::string c = traffic.substr(start, end - start);
    start = end + 1;
    if (c.empty() || c == "Poweron") continue;
    if (c.size() < 2 || c[0] < 'A' || c[0] > 'Z' || c[1] < 'A' || c[1] > 'Z') return false;
    for (std::size_t i = 2; i < c.size(); ++i)
      if (!((c[i] >= '0' && c[i] <= '9') || (c[i] >= 'A' && c[i] <= 'Z') || c[i] == ' '))
        return false;  // mode characters ("OM0D") are letters
    const std::string code = c.substr(0, 2);
    if (code == "TX") return false;
    if ((code == "FA" || code == "FB") && c.size() != 2 && c.size() != 13) return false;
  }
  return true;
}

}  // namespace veltra
