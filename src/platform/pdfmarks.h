#pragma once
// What a PDF file written by Qt's PDF writer lacks that a reader of a report looks for: its
// author in the document's information and an outline (bookmarks) of its sections. Added as
// an incremental update at the file's end (the document's own bytes kept whole), which every
// PDF reader applies: a new information dictionary, a new catalogue naming the outline and
// opening with it shown, and the outline's items, each going to its place on its page.
#include <QByteArray>
#include <QString>
#include <vector>

namespace pf::pdfmarks {

struct Mark {
    QString title;
    int page = 0;    // 0 the first page
    double top = 0;  // the place on the page, in points from its top edge
};

// `pdf` with the author (none when empty) and an outline of the marks in order (none when
// there are no marks). The file as it was where it is not one Qt's writer wrote (its
// trailer, catalogue or pages not found).
QByteArray WithMarks(const QByteArray& pdf, const QString& author, const std::vector<Mark>& marks);

} // namespace pf::pdfmarks
