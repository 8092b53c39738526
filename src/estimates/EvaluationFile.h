#pragma once
// The evaluation screen's file: the picks of the new and the old levels and the mark
// grid, cell by cell, one quoted value per line in CP932, no header:
//   block 1  the new-level picks grid, row 0 .. Rows - 1, within a row column 0 .. Cols - 1
//   block 2  the old-level picks grid, the same
//   block 3  the mark grid, the same
// The shapes are those of the grids on the screen (the kind of data, the classes and the
// outer factor decide them), so a file reads back only into a study of the same shape:
// a file with fewer values, or more, is refused and nothing changes. A file of the right
// shape is read only when its cells are cells this study's screen could hold (Check);
// the mark grid's effective degrees of freedom always stay those the level tables wrote.
// The save replaces the file atomically.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "processmean/EvaluationRecord.h"
#include "platform/quotedfile.h"

namespace pf {
class FlexGridModel;
}

namespace EvaluationFile {

// The cell texts of the three grids, row-major.
struct Contents {
    std::array<std::vector<QString>, 3> blocks;
    friend bool operator==(const Contents&, const Contents&) = default;
};
// The grids in block order: new picks, old picks, marks.
using Grids = std::array<pf::FlexGridModel*, 3>;
using ConstGrids = std::array<const pf::FlexGridModel*, 3>;

Contents FromGrids(const ConstGrids& grids);
// The file of an evaluation record: its new picks, its old picks and its mark grid.
Contents FromRecord(const evaluationrecord::EvaluationRecord& record);
void Write(const QString& path, const Contents& contents);
void Write(const QString& path, const evaluationrecord::EvaluationRecord& record);
// Reads a file made for grids of these shapes, completely; throws pf::RuntimeError with
// the description of the failure (a missing file, too few values, more values than the
// grids hold, bytes that are no text of the program).
Contents Read(const QString& path, const ConstGrids& shapes);
// Reads the file of a study into a record (RecordOf), completely, for the grids of the
// study record's layout; throws as Read does.
evaluationrecord::EvaluationRecord Read(const QString& path, const evaluationrecord::StudyRecord& study);
// The refusal of the file at `path` with more values than the grids hold.
QString TooManyValuesText(const QString& path);

// The steps of Read free of screens and files (EvaluationFileParse.cpp): the values of
// the bytes (refused when they are no text of the program), then the blocks they give
// grids of these numbers of cells, refused as Read refuses; and the file's bytes.
using Record = pf::QuotedFields;
Record Parse(const QByteArray& bytes);
Contents Fit(const Record& record, const std::array<size_t, 3>& cells, const QString& name);
QByteArray Image(const Contents& contents);

// The numbers of cells of the three grids of a study's file (new picks, old picks, marks),
// as the study's record lays them out.
std::array<size_t, 3> CellCounts(const evaluationrecord::StudyRecord& study);
// The file's contents as an evaluation record: each block in the shape of its grid in the
// study's record (new picks, old picks, marks).
evaluationrecord::EvaluationRecord RecordOf(const Contents& contents, const evaluationrecord::StudyRecord& study);

// The file (RecordOf) against the study's record, free of screens and settings. Throws
// pf::RuntimeError with a message naming the first cell this study's screen would never
// hold: in the picks grids a heading cell other than the screen's (the old grid's
// outer-level cell may also be empty, "Ｒ１" or an outer level "R<n>" of the study, as
// "Ｒ選択" and the layouts leave it); a term label that,
// without its "k*" multiplier (or its "-"), is neither a row label of the level tables,
// "Heikin" or "RHeikin", nor a level of a source without a mark; a value cell that is
// neither empty nor a number ("k*number" under a multiplier label); the value of a term
// whose label is a level row that differs from that row's mean as the table shows it
// (its outer level taken row by row on the new side); the value of a "Heikin" or "RHeikin"
// term that differs, row by row, from what the screen writes for it (the study's grand-mean
// terms: at "Total" or, with pseudo-factor steps, at any step's level); the value of a
// back-data term that differs from its cell of the study's back tables; a value cell whose multiplier
// ("-3*51.6") is not its label's ("-1*Heikin"); plain picks (the level labels before the
// terms a finishing adds) that cover one factor twice by the rule the screen refuses a
// pick with; a finished selection (one that
// holds a term with a multiplier or a "-") whose multipliers do not add up to 1; in the
// mark grid a heading other than the screen's, or a star cell neither empty nor "*". The
// effective degrees of freedom (the mark grid's column 0) are not read.
void Check(const evaluationrecord::EvaluationRecord& file, const evaluationrecord::StudyRecord& study);

// The record `shown` with the picks of both sides and the marks of the file read (`file`,
// as Read gives it); the mark grid's column 0 keeps the effective degrees of freedom
// `shown` has. The screen draws it, then sets the stars afresh from the picks read under
// the ANOVA in force, and a finished selection's terms as the tables in force finish its
// picks (evaluationaction::ReadTermsRefinished).
evaluationrecord::EvaluationRecord Applied(evaluationrecord::EvaluationRecord shown,
                                           const evaluationrecord::EvaluationRecord& file);

} // namespace EvaluationFile
