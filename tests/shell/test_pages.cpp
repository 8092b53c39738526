// Every page of the program on a printer that, as a real one, cannot print on a margin
// around the paper: each text and each screen picture lies within the printable area, no
// text is smaller than 6 pt, and the study's name prints whole or shortened with "…", in
// either orientation the printer starts with and with a name of any length.
#include <gtest/gtest.h>

#include <QRectF>
#include <vector>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "graphs/frm7GlfA.h"
#include "graphs/frm7GlfB.h"
#include "graphs/frmEGlf.h"
#include "lineargraph/basL16Only.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/printsurface.h"
#include "processmean/frm8Kk.h"
#include "shell/basPrterDiaLog.h"
#include "shell/frmPrint.h"
#include "shell/mdlDeclare.h"

namespace {

struct Pages : ::testing::Test {
    void SetUp() override
    {
        pf::PrinterTest::reset();
        pf::PrinterTest::nullOutput();
        pf::PrinterTest::realPrinterMargins();
        pf::Printer().startRecording();
    }
    void TearDown() override
    {
        pf::PrinterTest::reset();
        mdlDeclare::StudyTitle.clear();
    }
    static void PrintCode(int16_t code)
    {
        pf::Printer().clearOps();
        basPrterDiaLog::ShowPrintDialog(code);
        frmPrint->Command2.Click();
    }
    // Where an op lands on the paper, in twips: a text's extent (as far as its clip box lets
    // it show), a picture's rectangle.
    static QRectF OnPaper(const pf::PrintOp& op)
    {
        QRectF r = QRectF(QPointF(op.tx, op.ty), QPointF(op.tx2, op.ty2)).normalized();
        if (op.kind == pf::PrintOp::Text && !op.clip.isNull()) r = r.intersected(op.clip);
        return r.translated(op.ox, op.oy);
    }
    // The printable area of the page an op was drawn on.
    static QRectF Printable(const pf::PrintOp& op)
    {
        const QMarginsF m = pf::Printer().unprintableMargins();
        const bool landscape = op.orientation == pf::vbPRORLandscape;
        const double w = landscape ? pf::kA4HeightTwips : pf::kA4WidthTwips;
        const double h = landscape ? pf::kA4WidthTwips : pf::kA4HeightTwips;
        return QRectF(0, 0, w, h).adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    }
    // Every text and picture of the page within the printable area; every text (and the
    // smallest text of a picture) 6 pt or larger.
    static void ExpectWithinAndReadable(int code, const QString& name)
    {
        SCOPED_TRACE("print code " + std::to_string(code));
        for (const pf::PrintOp& op : pf::Printer().ops()) {
            if (op.kind != pf::PrintOp::Text && op.kind != pf::PrintOp::Picture) continue;
            if (op.kind == pf::PrintOp::Text && op.text.trimmed().isEmpty()) continue;
            const QRectF r = OnPaper(op), area = Printable(op);
            if (r.isEmpty()) continue;  // clipped away
            EXPECT_TRUE(area.adjusted(-1, -1, 1, 1).contains(r))
                << (op.kind == pf::PrintOp::Text ? "text \"" + op.text.toStdString() + "\"" : std::string("picture"))
                << " at " << r.left() << ", " << r.top() << " - " << r.right() << ", " << r.bottom()
                << " twips, outside the printable area " << area.left() << ", " << area.top() << " - "
                << area.right() << ", " << area.bottom();
            // The study's name whole, or shortened with "…" from its first character; never
            // cut by its box.
            if (op.kind == pf::PrintOp::Text && op.text.startsWith(name.left(4))) {
                const QString shown = op.text.section(QStringLiteral("…"), 0, 0);
                EXPECT_TRUE(op.text.startsWith(name) || (op.text.contains(QStringLiteral("…")) && name.startsWith(shown)))
                    << "the name printed as \"" << op.text.toStdString() << "\"";
                const QRectF whole = QRectF(QPointF(op.tx, op.ty), QPointF(op.tx2, op.ty2)).normalized();
                EXPECT_TRUE(op.clip.isNull() || op.clip.adjusted(-1, -1, 1, 1).contains(whole))
                    << "the name \"" << op.text.toStdString() << "\" is cut by its box: " << whole.left() << " - "
                    << whole.right() << " in " << op.clip.left() << " - " << op.clip.right();
            }
            if (op.kind == pf::PrintOp::Text || op.fontSize > 0)
                EXPECT_GE(op.fontSize, 6 - 1e-9)
                    << (op.kind == pf::PrintOp::Text ? "text \"" + op.text.toStdString() + "\"" : std::string("picture"))
                    << " at " << op.fontSize << " pt";
        }
    }
};

} // namespace

TEST_F(Pages, EveryPageKeepsToThePrintableAreaAndPrintsNoTextUnder6Points)
{
    const QString thirty = QStringLiteral("薄板重ね隅肉溶接のビード外観改善と溶接速度およびワイヤ送給の").left(30);
    for (const QString& name : {QStringLiteral("溶接強度の改善"), QStringLiteral("粒度分布の改善（順序あり４分類・Ｒ３水準）"),
                                thirty, thirty + thirty}) {
        for (int orientation : {pf::vbPRORPortrait, pf::vbPRORLandscape}) {
            SCOPED_TRACE(name.size());
            SCOPED_TRACE(orientation == pf::vbPRORPortrait ? "portrait" : "landscape");
            testsupport::resetForTest();
            pf::PrinterTest::nullOutput();
            pf::PrinterTest::realPrinterMargins();
            pf::Printer().startRecording();
            pf::Printer().setDefaultOrientation(orientation);
            basL16Only::CurrentGraphForm = &frm2Stz2L_3.object();
            // The conditions screen takes the study's name from its box; the screens after
            // it show it from their loads.
            frm4RYN->Show();
            frm4RYN->Text1.setText(name);
            mdlDeclare::StudyTitle = name;
            frm2Stz2L_3->Show();
            frm3Ck->Show();
            frm2SujHyoki->Show();
            frm5DBf->Show();
            frm6BS->Show();
            frm7KandS->Show();
            frm8Kk->Show();
            frm7GlfA->Show();
            frm7GlfB->Show();
            frmEGlf->Show();
            for (int16_t code : {0, 2, 3, 4, 5, 6, 7, 8, 71, 72, 81}) {
                // To look at the pages: DOVRANE_PAGES_PDF names a folder for them.
                const QString folder = qEnvironmentVariable("DOVRANE_PAGES_PDF");
                if (folder.isEmpty()) {
                    PrintCode(code);
                } else {
                    pf::PrinterTest::sendToPdf(QStringLiteral("%1/page%2-%3-%4.pdf")
                                                   .arg(folder).arg(code).arg(name.size()).arg(orientation));
                    pf::PrinterTest::realPrinterMargins();
                    pf::Printer().clearOps();
                    basPrterDiaLog::PrintByCode(code);
                }
                ExpectWithinAndReadable(code, name);
            }
            frmPrint->Command3.Click();
        }
    }
}
