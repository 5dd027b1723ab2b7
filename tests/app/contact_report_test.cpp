#include "app/contact_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "panel_run.h"

namespace veltra {
namespace {

using ::testing::ElementsAre;

// The words that tell about the contact, in order.
std::vector<std::string> contact_words(const std::vector<std::string>& words) {
  std::vector<std::string> out;
  for (const std::string& w : words)
    if (w == "nc" || w == "noport" || w == "inuse" || w == "noanswer" || w == "connected")
      out.push_back(w);
  return out;
}

int no_answer_reports(const std::vector<std::string>& reports) {
  return int(std::count_if(reports.begin(), reports.end(),
                           [](const std::string& r) { return r.starts_with("no answer from"); }));
}

// Ticks of 50 ms until the step count reaches n, each step first running at(step).
void run_ticks(PanelRun& f, int n, const std::function<void(int)>& at) {
  for (int i = 0; i < n; ++i)
    f.steps.push_back([&f, &at, i] {
      at(i);
      return PanelRun::tick();
    });
  f.steps.push_back([] { return WindowEvent{EventKind::close, 0}; });
  f.run();
}

TEST(ContactReport, EachCauseIsSaidOnceAndAgainWhenItChangesUntilTheRadioAnswers) {
  PanelRun f;
  const auto answers = f.answers;
  f.answers.clear();
  f.serial.present.clear();  // no device behind the port number
  std::vector<std::string> after_busy, after_free;
  run_ticks(f, 200, [&](int step) {
    if (step == 40) {  // another program has the port
      f.serial.present = {RadioFixture::kPort};
      f.serial.busy = {RadioFixture::kPort};
    }
    if (step == 80) {
      after_busy = contact_words(f.spoken());
      f.serial.busy.clear();  // free, but the radio is switched off
    }
    if (step == 150) {
      after_free = contact_words(f.spoken());
      f.answers = answers;  // switched on
    }
  });
  EXPECT_THAT(after_busy, ElementsAre("nc", "noport", "nc", "inuse"));
  EXPECT_THAT(after_free, ElementsAre("nc", "noport", "nc", "inuse", "nc", "noanswer"));
  EXPECT_THAT(contact_words(f.spoken()),
              ElementsAre("nc", "noport", "nc", "inuse", "nc", "noanswer", "connected"));
  EXPECT_EQ(no_answer_reports(f.files.reports), 1);
}

// A radio that did not answer its identity at start is said to be silent at once, not after
// more waiting; one that answered is never "nc".
TEST(ContactReport, TheSetUpsWaitForTheIdentityIsTheRadiosTime) {
  for (const bool silent : {true, false}) {
    PanelRun f;
    if (silent) f.answers.clear();
    std::vector<std::string> before_first_tick;
    f.steps = {[&] {
                 before_first_tick = contact_words(f.spoken());
                 return PanelRun::tick();
               },
               PanelRun::tick, PanelRun::input, PanelRun::tick,
               [] {
                 return WindowEvent{EventKind::close, 0};
               }};
    f.run();
    if (silent) {
      EXPECT_THAT(before_first_tick, ElementsAre("nc", "noanswer"));
      EXPECT_THAT(contact_words(f.spoken()), ElementsAre("nc", "noanswer"));
      EXPECT_EQ(no_answer_reports(f.files.reports), 1);
    } else {
      EXPECT_THAT(contact_words(f.spoken()), ElementsAre("connected"));
      EXPECT_EQ(no_answer_reports(f.files.reports), 0);
    }
  }
}

// Once the radio has answered, losing it is said by the loss itself ("nc" once for a pulled
// cable), not again with a cause at every try.
TEST(ContactReport, AfterTheFirstContactNothingMoreIsReported) {
  PanelRun f;
  run_ticks(f, 100, [&](int step) {
    if (step == 20) f.serial.ports[RadioFixture::kPort].failed = true;  // the cable pulled
    if (step == 21) f.serial.present.clear();
  });
  EXPECT_THAT(contact_words(f.spoken()), ElementsAre("connected", "nc"));
  EXPECT_EQ(no_answer_reports(f.files.reports), 0);
}

}  // namespace
}  // namespace veltra
