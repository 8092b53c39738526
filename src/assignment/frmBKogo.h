#pragma once
// The carrier of the interaction table: a hidden screen, never shown, whose text boxes
// Text1 .. Text15 hold the interaction columns as a triangle: box TextN(0) is the
// column number N, TextN(m) for 1 <= m < N is m XOR N, the rest is empty.
#include <memory>
#include <vector>

#include "platform/form.h"

class frmBKogoForm : public pf::Form {
public:
    frmBKogoForm();
    // Element m of the array TextN (N = 1..15, m = 0..14).
    pf::TextBox& Box(int n, int m) { return (*arrays_[size_t(n - 1)])[m]; }

protected:
    void InitializeComponent() override;

private:
    std::vector<std::unique_ptr<pf::ControlArray<pf::TextBox>>> arrays_;
};

inline pf::Screen<frmBKogoForm> frmBKogo;

namespace basMltiR16 {
// Fills basGandS2::InteractionColumnTable from the design texts of frmBKogo.
void LoadInteractionTable();
} // namespace basMltiR16
