#pragma once
// The one pick routine behind the four level picks of the evaluation screen.
#include <QString>

#include "processmean/mdlF7GtoGsGr.h"

namespace levelpick {

enum class Side { New, Old };

// A pick of row `row` for one side: classes picks the k - D cumulative class values
// (three or more classes), else the mean of column 1. outerCaption is read on the old side.
bool Pick(int row, const mdlF7GtoGsGr::PickGrids& g, Side side, bool classes, const QString& outerCaption);

} // namespace levelpick
