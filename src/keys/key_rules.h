// The ordered key rules a key-down passes through once it has been accepted and remapped.
// Each rule either acts and stops the key or lets it go on; the last rule (tuning) always stops.
#pragma once
#include <span>

#include "core/panel.h"

namespace veltra {

enum class KeyFlow { next, stop };

// A new key is a function and its row in the table, at its place in the order.
struct KeyRule {
  const char* name;  // what the rule is about, for reading and test messages
  KeyFlow (*apply)(Panel& p);
};

// All rules in the order they are tried.
std::span<const KeyRule> key_rules();

// Passes p.state.key_code through the rules until one stops it.
void run_key_rules(Panel& p);

}  // namespace veltra
