#pragma once
// The array file of the array screen as a record: 261 values, one a line in the quoted
// write form, CP932, CR LF: the levels of the 16 runs column by column (15 x 16), the
// 15 column symbols (texts), then the split-plot state: the pattern number (0 none
// chosen, 1..4 by the button, 5 off by the button), the button's caption, its colour,
// whether it is enabled, whether the split band shows, whether the plan is split.
// Parse reads bytes alone (no screen, no file); the screen applies the record.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "array/SplitStages.h"
#include "platform/variant.h"

namespace ArrayFile {

constexpr int kValues = 261;

struct Record {
    std::array<std::array<pf::Variant, 15>, 16> levels;  // [run][column], as written
    std::array<QString, 15> symbols;
    int16_t pattern = 0;
    QString caption;
    int32_t colour = 0;
    bool enabled = false;
    bool bandShown = false;
    bool split = false;
    friend bool operator==(const Record&, const Record&) = default;
};

// A whole number as the file holds one (an Integer or a Long; empty is 0, a Boolean -1
// or 0, a text that is one number); pf::RuntimeError (13) for any other value.
double WholeNumber(const pf::Variant& v);

// What the file of `name` says, or pf::RuntimeError with the text the screen shows: a
// file with fewer values or values of another kind is another screen's (named by
// `name`), one with values left over too; a pattern number out of 0..5 is damage. A split
// plot whose pattern spreads a multi-level factor over more than one group is refused
// (SplitStages::FileText).
Record Parse(const QByteArray& bytes, const QString& name);
// The multi-level factor that the record's split-plot pattern spreads over more than one
// group; none without split-plot or without a pattern chosen (0).
std::optional<SplitStages::Spread> SplitFactor(const Record& record);
// The file's bytes; throws pf::RuntimeError (5) on a character CP932 lacks.
QByteArray Image(const Record& record);

} // namespace ArrayFile
