#pragma once
// What the tests of the array window's side windows (総合評価, 許容差設計) share: the window
// showing a study as a recovery copy puts it back, events processed until a condition holds,
// and a text typed into a grid's cell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QTableWidget>
#include <functional>

#include "arrays/ArraysWindow.h"
#include "arrays/StudyFile.h"
#include "shell/recovery.h"

namespace arraystest {

inline arrays::ArraysWindow& WindowWith(const arrays::Study& s)
{
    recovery::Copy copy;
    copy.road = QStringLiteral("arrays");
    copy.screen = QStringLiteral("2");
    copy.parts.emplace_back(QStringLiteral("study"), arrays::StudyImage(s));
    arrays::ArraysWindow& w = arrays::Window();
    w.RestoreCopy(copy);
    w.show();
    return w;
}

// Events processed until `done` or the deadline.
inline bool Until(const std::function<bool()>& done, int ms = 60000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

inline void Type(QTableWidget* g, int row, int column, const QString& text)
{
    ASSERT_TRUE(g->item(row, column)) << row << "," << column;
    g->item(row, column)->setText(text);
}

} // namespace arraystest
