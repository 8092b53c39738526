// The plan file of the data screen.
#include "datasheet/frm5DBf.h"

void frm5DBfForm::WritePlanFile() {}
void frm5DBfForm::ReadPlanFile() {}
void frm5DBfForm::cmdKeikakuSave_Click() {}
void frm5DBfForm::menuSave() {}
