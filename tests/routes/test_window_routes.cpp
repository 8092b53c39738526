// Random routes over the program's windows: from the start page and from a study at the
// data screen, at the evaluation and at the confirmation, the buttons, menus, close boxes
// and Escape of every window that takes input.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "routes/windowworld.h"

namespace {

std::vector<std::uint64_t> Seeds(std::uint64_t first, int count) { return routes::seeds(first, count, 104729); }

// The fixed seeds of each starting point, the confirmation, with the screens viewed from
// it, more of them: each set a test per block of two of its seeds (routes.h).
void Walks(const char* name, windowroutes::Start start, std::vector<std::uint64_t> seeds)
{
    routes::registerSet({"WindowRoutes", name, std::move(seeds), 2, [start] { return std::make_unique<windowroutes::WindowWorld>(start); }},
                        __FILE__, __LINE__);
}

std::vector<std::uint64_t> Joined(std::vector<std::uint64_t> a, const std::vector<std::uint64_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

[[maybe_unused]] const bool kWalks = [] {
    using windowroutes::Start;
    Walks("FromTheStartPage", Start::StartPage, Joined(Seeds(11, 6), Seeds(21, 6)));
    Walks("FromTheDataScreen", Start::DataScreen, Joined(Seeds(12, 6), Seeds(22, 6)));
    Walks("FromTheEvaluation", Start::Evaluation, Joined(Seeds(13, 6), Seeds(23, 6)));
    Walks("FromTheConfirmation", Start::Confirmation, Joined(Seeds(14, 24), Seeds(24, 24)));
    return true;
}();

} // namespace

// Routes through the windows' close boxes and the windows viewed from the confirmation
// screen that once stranded the user, dropped work or blocked a window.
TEST(WindowRoutes, RoutesThatOnceFailed)
{
    struct Case {
        const char* what;
        windowroutes::Start start;
        const char* route;
    };
    using windowroutes::Start;
    const Case cases[] = {
        {"the viewed ANOVA window's close box", Start::Confirmation, "menu.frm8Kk:6 close.frm6BS"},
        {"the viewed evaluation screen's close box", Start::Confirmation, "btn.frm8Kk:20 menu.frm8Kk:7 close.frm7KandS"},
        {"the close box of the ANOVA window viewed from the evaluation", Start::Evaluation,
         "menu.frm7KandS:6 close.frm6BS btn.frm7KandS:16/1"},
        {"print over the viewed evaluation screen", Start::Confirmation, "menu.frm8Kk:7 menu.frm7KandS:3"},
        {"the close box of the ANOVA window viewed from the viewed evaluation screen", Start::Confirmation,
         "menu.frm8Kk:7/1,2 menu.frm7KandS:6/1,1 close.frm6BS/2,0,2"},
        {"the graph over the viewed evaluation screen", Start::Confirmation, "menu.frm8Kk:7 menu.frm7KandS:8"},
        {"print over the viewed ANOVA window", Start::Confirmation, "menu.frm8Kk:6 menu.frm6BS:3"},
        {"the close box of 線点図選択", Start::DataScreen,
         "btn.frm5DBf:1/1 btn.frm2SujHyoki:5/1 btn.frm3Ck:22/0 close.frm1SseLect/2"},
        {"the background's close box", Start::DataScreen, "close.frm0Bgr/2 close.frm5DBf/2 close.frm2SujHyoki/2"},
        {"the ANOVA screen's save button again into its own file", Start::DataScreen,
         "btn.frm5DBf:13/1 tb.frm6BS:17,2/0 btn.frm6BS:3/0,2 tb.frm6BS:17,2/1"},
        {"◀ of the array screen shown over the data screen", Start::DataScreen,
         "btn.frm5DBf:14/0 btn.frm3Ck:22/0,2 close.frm1SseLect/0 close.frm4RYN/1,2,0"},
    };
    for (const Case& c : cases) {
        windowroutes::WindowWorld w(c.start);
        const std::optional<routes::Route> r = routes::parse(QString::fromUtf8(c.route));
        ASSERT_TRUE(r) << c.route;
        const routes::Outcome o = routes::run(w, *r);
        EXPECT_FALSE(o.failed()) << c.what << ": after action " << (o.failedAt + 1) << " of " << c.route << ": "
                                 << o.message.toStdString();
    }
}
