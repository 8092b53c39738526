#pragma once
// The report as an OpenDocument text written directly (Qt's text-document writer says no
// headings, no Asian font properties, no column widths, no page header or footer and no
// metadata): a zip package (the mimetype first, every part stored) of content.xml, styles.xml,
// meta.xml, the manifest and the graphs as pictures. Its headings are heading paragraphs
// (text:h with their outline levels: the sections 1, the tables' titles 2) of styles that
// give the Western and the Asian fonts alike their size and weight; a table's columns are as
// wide as their widest text (narrowed together to the page's width) and its heading rows
// repeat on each page; each page has the study's name at its head and its number at its foot;
// the metadata have the title, the author and the date.
#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/tableexport.h"

namespace pf::odtdocument {

struct Picture {
    QImage image;       // at 300 dpi for its size on paper
    double widthPt = 0, heightPt = 0;
    QString caption;
};

// One part of the body in order: a heading (level 1 or 2), a paragraph, a table or a picture.
struct Block {
    enum class Kind { Heading, Paragraph, Table, Picture } kind = Kind::Paragraph;
    int level = 1;
    QString text;
    tableexport::Table table;
    Picture picture;
};

struct Meta {
    QString study;  // at the head of every page
    QString title, author;
    QDate date;
};

// The package's bytes: the title a paragraph of the style "Title", then the blocks.
QByteArray Odt(const Meta& meta, const std::vector<Block>& blocks);

// A zip archive of the files in order, each stored (not compressed), names in UTF-8.
QByteArray StoredZip(const std::vector<std::pair<QString, QByteArray>>& files);

} // namespace pf::odtdocument
