/*
 * Drives ProgressWindow through SendMessageA the way a filter reports each line. It checks what
 * the window records and how it answers abort queries under line and query thresholds.
 */
#include "progress.h"

#include <gtest/gtest.h>

namespace {

// What a filter does for each line: announce it, then ask about abort.
BOOL AnnounceAndQuery(HWND window, int y, int lastLine) {
  BOOL abort = FALSE;
  // wParam is the line and lParam the last line; the window keeps both in its reports.
  SendMessageA(window, ProgressLineMsg, y, lastLine);
  // The flag's address travels in lParam. The window writes TRUE there only when it aborts, so
  // FALSE is the answer otherwise.
  SendMessageA(window, ProgressAbortQueryMsg, 0, reinterpret_cast<LPARAM>(&abort));
  return abort;
}

TEST(ProgressWindow, RecordsLinesAndNeverAbortsByDefault) {
  ProgressWindow progress;
  ASSERT_NE(progress.Handle(), nullptr);
  // Three lines make six reports, with line and query alternating.
  for (int y = 0; y < 3; ++y) EXPECT_FALSE(AnnounceAndQuery(progress.Handle(), y, 2));
  EXPECT_EQ(progress.AnnouncedLines(), (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(progress.Reports().size(), 6u);
  EXPECT_EQ(progress.Reports()[0].message, ProgressLineMsg);
  EXPECT_EQ(progress.Reports()[0].lParam, 2);
  EXPECT_EQ(progress.Reports()[1].message, ProgressAbortQueryMsg);
  EXPECT_FALSE(progress.Aborted());
}

TEST(ProgressWindow, AbortsFromTheChosenLineOn) {
  struct Case {
    // A negative line turns the line check off. Otherwise every query from that line on answers
    // TRUE, because the abort flag stays set.
    int abortLine;
    std::vector<BOOL> answers;
  } cases[] = {
      {0, {TRUE, TRUE, TRUE}},
      {1, {FALSE, TRUE, TRUE}},
      {2, {FALSE, FALSE, TRUE}},
      {-1, {FALSE, FALSE, FALSE}},
  };
  for (const auto& c : cases) {
    ProgressWindow progress;
    progress.AbortAtLine(c.abortLine);
    std::vector<BOOL> answers;
    for (int y = 0; y < 3; ++y) answers.push_back(AnnounceAndQuery(progress.Handle(), y, 2));
    EXPECT_EQ(answers, c.answers) << c.abortLine;
    EXPECT_EQ(progress.Aborted(), c.abortLine >= 0);
  }
}

TEST(ProgressWindow, AbortsFromTheChosenQueryOn) {
  // Two passes over two lines: queries 0 to 3.
  struct Case {
    // Queries are counted across both passes, so 3 aborts only the fourth answer and 4 is never
    // reached.
    int abortQuery;
    std::vector<BOOL> answers;
  } cases[] = {
      {0, {TRUE, TRUE, TRUE, TRUE}},
      {3, {FALSE, FALSE, FALSE, TRUE}},
      {4, {FALSE, FALSE, FALSE, FALSE}},
  };
  for (const auto& c : cases) {
    ProgressWindow progress;
    progress.AbortAtQuery(c.abortQuery);
    std::vector<BOOL> answers;
    for (int pass = 0; pass < 2; ++pass)
      for (int y = 0; y < 2; ++y) answers.push_back(AnnounceAndQuery(progress.Handle(), y, 1));
    EXPECT_EQ(answers, c.answers) << c.abortQuery;
    EXPECT_EQ(progress.Aborted(), c.abortQuery < 4);
  }
}

TEST(ProgressWindow, QueryWithoutFlagIsHarmless) {
  ProgressWindow progress;
  progress.AbortAtLine(0);
  // lParam 0 gives the query no flag to write, yet the abort is still recorded, as Aborted shows.
  SendMessageA(progress.Handle(), ProgressLineMsg, 0, 0);
  SendMessageA(progress.Handle(), ProgressAbortQueryMsg, 0, 0);
  EXPECT_TRUE(progress.Aborted());
}

}  // namespace
