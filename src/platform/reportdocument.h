#pragma once
// A whole study as one document for a report: a head (title, author, comment, date) and the
// study's sections in order, each a heading over its tables (real tables of cells, the
// texts as the screens show them) and its graphs. Written as an ODF text document
// (platform/odtdocument.h: headings as heading paragraphs, the graphs as pictures of 300 dpi),
// as a PDF file (the tables and
// the graphs' vectors drawn on pages of the given layout within its margins, the study's
// name at the head of each page and its number at the foot, a text wrapped between words
// and inside a word wider than the page, the author in the document's information and an
// outline of its sections) and as one self-contained HTML file (the graphs as inline SVG).
#include <QByteArray>
#include <QDate>
#include <QPageLayout>
#include <QString>
#include <functional>
#include <vector>

#include "platform/picturefile.h"
#include "platform/tableexport.h"

namespace pf::reportdocument {

struct Graph {
    QString title;
    picturefile::Picture picture;
};

struct Section {
    QString title;
    std::vector<tableexport::Table> tables;
    std::vector<Graph> graphs;
};

struct Head {
    QString study;    // the study's name, at the head of every PDF page
    QString title;    // the document's title (the study's name when empty)
    QString author;
    QString comment;  // a paragraph a line
    QDate date;
};

enum class Kind { Odt, Pdf, Html };

// The kind of a file name's ending (".odt", ".pdf", ".htm" / ".html"), or Odt.
Kind KindOf(const QString& path);

// Called after each section is written, with the count done and the count of all.
using Progress = std::function<void(int done, int all)>;

QByteArray Html(const Head& head, const std::vector<Section>& sections, const Progress& progress = {});
QByteArray Odt(const Head& head, const std::vector<Section>& sections, const Progress& progress = {});
// `layout`: the paper, its orientation and the margins that keep the content within the
// printable area.
QByteArray Pdf(const Head& head, const std::vector<Section>& sections, const QPageLayout& layout,
               const Progress& progress = {});
QByteArray Bytes(Kind kind, const Head& head, const std::vector<Section>& sections, const QPageLayout& layout,
                 const Progress& progress = {});

} // namespace pf::reportdocument
