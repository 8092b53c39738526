#include "processmean/confirmationreport.h"

#include "processmean/frm8Kk.h"

namespace confirmationreport {

namespace {

// A label's caption up to its first blank: "現場工程平均（旧）" of the row label of section 3.
QString FirstWords(const QString& caption) { return caption.section(QLatin1Char(' '), 0, 0).trimmed(); }

bool Shown(const pf::MSFlexGrid& g) { return g.Visible() && g.Height() > 0; }

} // namespace

std::vector<reportmenu::ScreenTable> ConfirmationTables(frm8KkForm& k)
{
    using reportmenu::TitleOf;
    QString limits = k.Label7[4].Caption();
    if (!k.Text1.Text().trimmed().isEmpty()) limits += QStringLiteral("　") + k.Label7[3].Caption() + k.Text1.Text().trimmed();
    std::vector<reportmenu::ScreenTable> tables{{&k.flxGrid8, TitleOf(k.Label6.Caption()), {}},
                                                {&k.flxGridShinRai, TitleOf(limits), {}}};
    const QString section3 = k.Label7[5].Caption() + QStringLiteral("　");
    if (Shown(k.flxGridHonto)) tables.push_back({&k.flxGridHonto, TitleOf(section3 + FirstWords(k.Label7[6].Caption())), {}});
    if (Shown(k.flxGridSuitei))
        tables.push_back({&k.flxGridSuitei, TitleOf(section3 + FirstWords(k.Label7[8].Caption())), {}});
    return tables;
}

} // namespace confirmationreport
