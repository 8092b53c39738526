#pragma once
// Colours of the next buttons of the ANOVA and evaluation screens, and the bridge that
// calls a screen's print routine with a print target and a scale.
namespace pf {
class Form;
class PrintTarget;
}
namespace anova {
struct AnovaContext;
}

namespace basBSto7 {

// A screen whose print routine draws on any print target (the printer, or a preview
// picture) at a scale ratio: the data screen.
class TargetPrintable {
public:
    virtual ~TargetPrintable() = default;
    virtual void Smartprint(pf::PrintTarget& objPrint, double Ratio) = 0;
};

// ANOVA screen at load: cmdNext lavender when enabled (a disabled one keeps its colour).
void HighlightAnovaNext();
// Evaluation screen at load: Command1 lavender when enabled; in every case 11 pt bold.
void HighlightEstimateNext();
// Calls the screen's Smartprint(target, ratio); a screen without one raises error 438.
void CallSmartprint(pf::Form& form, pf::PrintTarget& target, double ratio);

// The row that ends the factor rows of the analysis-of-variance table (the walk runs
// over rows 2 .. value - 1).
int FactorRowsEnd(const anova::AnovaContext& a);

} // namespace basBSto7
