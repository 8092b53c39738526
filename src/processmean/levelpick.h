#pragma once
// The one pick routine behind the four level picks of the evaluation screen.
#include <QString>
#include <optional>

#include "processmean/mdlF7GtoGsGr.h"

namespace levelpick {

enum class Side { New, Old };

// A pick of row `row` for one side: classes picks the k - D cumulative class values
// (three or more classes), else the mean of column 1. outerCaption is read on the old side.
bool Pick(int row, const mdlF7GtoGsGr::PickGrids& g, Side side, bool classes, const QString& outerCaption);

// The class columns of a level table: `count` classes (cumulative class c in column
// count + 2 + c), of which the first `analysed` cumulative classes are picked.
struct ClassColumns {
    int count = 0;
    int analysed = 0;
};
// The same pick for any class layout (classified data); none: the mean of column 1.
bool Pick(int row, const mdlF7GtoGsGr::PickGrids& g, Side side, const std::optional<ClassColumns>& classes,
          const QString& outerCaption);

} // namespace levelpick
