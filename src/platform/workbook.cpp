#include "platform/workbook.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <xlsxwriter.h>

#include "platform/app.h"

namespace pf::workbook {

namespace {

// How wide a text stands in a sheet's columns: a character of the wide forms (kana, kanji,
// the full-width forms) as two.
int WidthOf(const QString& text)
{
    int width = 0;
    for (const QChar c : text) width += c.unicode() >= 0x1100 ? 2 : 1;
    return width;
}

class Book {
public:
    explicit Book(const QString& file, const QString& tmpdir)
        : tmpdir_(QFile::encodeName(tmpdir)), file_(QFile::encodeName(file))
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_FALSE;
        options.tmpdir = tmpdir_.data();
        book_ = workbook_new_opt(file_.constData(), &options);
        if (!book_) throw RuntimeError(QStringLiteral("ブックを作れません。"), 75);
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
    }
    ~Book()
    {
        // A book not closed (an error on the way) is closed here, its file left in the
        // temporary folder that goes with it.
        if (book_) workbook_close(book_);
    }
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;

    lxw_worksheet* AddSheet(const QString& name)
    {
        lxw_worksheet* s = workbook_add_worksheet(book_, name.toUtf8().constData());
        if (!s) throw RuntimeError(QStringLiteral("ブックにシートを作れません。"), 75);
        return s;
    }
    lxw_format* Bold() const { return bold_; }
    lxw_format* NumberFormat(const QString& code)
    {
        if (lxw_format* f = formats_.value(code)) return f;
        lxw_format* f = workbook_add_format(book_);
        format_set_num_format(f, code.toUtf8().constData());
        formats_.insert(code, f);
        return f;
    }
    // Written out; throws with the failure's words.
    void Close()
    {
        errno = 0;
        const lxw_error e = workbook_close(book_);
        book_ = nullptr;
        if (e == LXW_NO_ERROR) return;
        if (errno == ENOSPC || errno == EFBIG) throw RuntimeError(QStringLiteral("ディスクの空き容量が不足しています。"), 61);
        throw RuntimeError(QStringLiteral("ブックを書き出せません（%1）。").arg(QString::fromUtf8(lxw_strerror(e))), 75);
    }

private:
    QByteArray tmpdir_;
    QByteArray file_;
    lxw_workbook* book_ = nullptr;
    lxw_format* bold_ = nullptr;
    QHash<QString, lxw_format*> formats_;
};

void WriteSheet(Book& book, lxw_worksheet* sheet, const std::vector<tableexport::Table>& tables)
{
    std::vector<int> widths;
    lxw_row_t row = 0;
    const auto widen = [&widths](size_t c, int w) {
        if (widths.size() <= c) widths.resize(c + 1, 0);
        widths[c] = std::max(widths[c], w);
    };
    for (size_t i = 0; i < tables.size(); ++i) {
        const tableexport::Table& t = tables[i];
        if (i > 0) ++row;  // an empty row between two tables
        worksheet_write_string(sheet, row++, 0, t.title.toUtf8().constData(), book.Bold());
        for (size_t r = 0; r < t.rows.size(); ++r, ++row) {
            const bool heading = int(r) < t.headingRows;
            const QStringList& cells = t.rows[r];
            for (int c = 0; c < cells.size(); ++c) {
                const QString& text = cells[c];
                if (text.isEmpty()) continue;
                widen(size_t(c), WidthOf(text));
                const tableexport::ShownNumber n = heading ? tableexport::ShownNumber{} : CellNumber(text);
                if (n.isNumber)
                    worksheet_write_number(sheet, row, lxw_col_t(c), n.value, book.NumberFormat(n.format));
                else
                    worksheet_write_string(sheet, row, lxw_col_t(c), text.toUtf8().constData(), heading ? book.Bold() : nullptr);
            }
        }
    }
    for (size_t c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::clamp(widths[c] + 2, 6, 60), nullptr);
}

} // namespace

QString SheetName(const QString& name, const std::vector<QString>& taken)
{
    static const QRegularExpression unfit(QStringLiteral("[\\[\\]:*?/\\\\]"));
    QString base = QString(name).replace(unfit, QStringLiteral("_")).trimmed();
    // A name may not start or end with an apostrophe.
    while (base.startsWith(u'\'')) base.remove(0, 1);
    while (base.endsWith(u'\'')) base.chop(1);
    if (base.isEmpty()) base = QStringLiteral("Sheet");
    base = base.left(31);
    const auto isTaken = [&taken](const QString& n) {
        return std::any_of(taken.begin(), taken.end(), [&n](const QString& t) { return t.compare(n, Qt::CaseInsensitive) == 0; });
    };
    QString out = base;
    for (int k = 2; isTaken(out); ++k) {
        const QString suffix = QStringLiteral(" (%1)").arg(k);
        out = base.left(31 - suffix.size()) + suffix;
    }
    return out;
}

QByteArray Xlsx(const std::vector<Sheet>& sheets)
{
    QTemporaryDir dir;
    if (!dir.isValid()) throw RuntimeError(QStringLiteral("一時フォルダを作れません。"), 75);
    const QString file = dir.filePath(QStringLiteral("book.xlsx"));
    {
        Book book(file, dir.path());
        std::vector<QString> names;
        for (const Sheet& s : sheets) {
            if (s.tables.empty()) continue;
            names.push_back(SheetName(s.name, names));
            WriteSheet(book, book.AddSheet(names.back()), s.tables);
        }
        if (names.empty()) book.AddSheet(QStringLiteral("Sheet1"));
        book.Close();
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) throw RuntimeError(QStringLiteral("ブックを読み返せません。"), 75);
    return f.readAll();
}

} // namespace pf::workbook
