// The report's menu items on every screen that has them: their captions as written, the
// copy item's Ctrl+C (but on the data sheet), their place in the ファイル menu (before "トップへ(&T)"), and no access
// key another item of the same menu already has; the back-data viewer's ファイル menu holds
// the two items alone. Nothing else of the menus changes (the screens' own tests hold them).
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "anova/frm6BS.h"
#include "common/testsupport.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7Back.h"
#include "estimates/frm7KandS.h"
#include "lineargraph/frm2Stz2L.h"
#include "processmean/frm8Kk.h"
#include "reportsupport.h"

namespace {

using namespace reportcheck;

QStringList Captions(const pf::MenuItem& menu)
{
    QStringList out;
    for (const pf::MenuItem* m : menu.children()) out << m->Caption();
    return out;
}

// The access keys of a menu's items, none twice.
void ExpectOwnKeys(const pf::MenuItem& menu)
{
    static const QRegularExpression key(QStringLiteral("\\(&(.)\\)$"));
    QStringList keys;
    for (const QString& c : Captions(menu)) {
        const QRegularExpressionMatch m = key.match(c);
        if (!m.hasMatch()) continue;
        EXPECT_FALSE(keys.contains(m.captured(1).toUpper())) << c.toStdString();
        keys << m.captured(1).toUpper();
    }
}

} // namespace

TEST(ReportMenus, ItemsInTheFileMenusBeforeTopWithKeysOfTheirOwn)
{
    struct Screen {
        const char* name;
        std::function<pf::Form&()> form;
        QStringList items;
    };
    const QStringList tables{QStringLiteral("表をコピー(&C)"), QStringLiteral("CSVで保存(&V)"), QStringLiteral("ブック（.xlsx）で保存(&B)")};
    const QStringList pictures{QStringLiteral("画像をコピー(&C)"), QStringLiteral("画像として保存(&I)")};
    const QStringList withReport = tables + QStringList{QStringLiteral("報告書として保存(&R)")};
    std::vector<Screen> screens{
        {"frm6BS", [] () -> pf::Form& { return *frm6BS; }, withReport},
        {"frm7KandS", [] () -> pf::Form& { return *frm7KandS; }, withReport},
        {"frm8Kk", [] () -> pf::Form& { return *frm8Kk; }, withReport},
        {"frm5DBf", [] () -> pf::Form& { return *frm5DBf; }, tables},
    };
    for (int n = 1; n <= 6; ++n)
        screens.push_back({"graph", [n] () -> pf::Form& {
                               GraphForm& g = GraphFormObject(n);
                               g.Load();
                               return g;
                           }, pictures});
    for (const Screen& s : screens) {
        pf::Form& form = s.form();
        SCOPED_TRACE(form.Name().toStdString());
        ASSERT_FALSE(form.menus().empty());
        const pf::MenuItem& file = *form.menus().front();
        EXPECT_TRUE(file.Caption().startsWith(QStringLiteral("ファイル")));
        const QStringList captions = Captions(file);
        const int top = int(captions.indexOf(QStringLiteral("トップへ(&T)")));
        ASSERT_GE(top, int(s.items.size()));
        EXPECT_EQ(captions.mid(top - s.items.size(), s.items.size()), s.items);
        EXPECT_EQ(captions.count(s.items[0]), 1);
        ExpectOwnKeys(file);
        // The data sheet's Ctrl+C copies its block as its own 複写 does.
        if (s.items != pictures) {
            EXPECT_EQ(ItemOf(form, tables[0])->Shortcut(), &form == &*frm5DBf ? QString() : QStringLiteral("Ctrl+C"));
        }
    }

    frm7BackForm& back = *frm7Back;
    ASSERT_EQ(back.menus().size(), 1u);
    EXPECT_EQ(back.menus().front()->Caption(), QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(Captions(*back.menus().front()), tables);
}
