#include "core/command_forms.h"

#include <gtest/gtest.h>

namespace veltra {
namespace {

// An answer to "ID" is found among other answers, taken out of them, and taken only whole.
TEST(TakeIdentityAnswer, FindsTheModelAndLeavesTheOtherAnswers) {
  const struct {
    const char* reply;
    int radio_id;  // 0: none taken
    const char* rest;
  } cases[] = {
      {"ID024;", 24, ""},
      {"ID019;FA00007100000;", 19, "FA00007100000;"},
      {"FA00007100000;ID022;SM0005;", 22, "FA00007100000;SM0005;"},
      {"ID100;", 100, ""},
      {"?;", 0, "?;"},
      {"ID02;", 0, "ID02;"},
      {"IDX24;", 0, "IDX24;"},
  };
  for (const auto& c : cases) {
    RadioState s;
    s.radio_id = 23;
    std::string reply = c.reply;
    EXPECT_EQ(take_identity_answer(s, reply), c.radio_id != 0) << c.reply;
    EXPECT_EQ(reply, c.rest) << c.reply;
    EXPECT_EQ(s.radio_id, c.radio_id != 0 ? c.radio_id : 23) << c.reply;
    EXPECT_EQ(s.radio_identified, c.radio_id != 0 ? 1 : 0) << c.reply;
    EXPECT_EQ(s.newer_family, is_newer_family_id(c.radio_id) ? 1 : 0) << c.reply;
  }
}

}  // namespace
}  // namespace veltra
