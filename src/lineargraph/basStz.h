#pragma once
// The shared set-up and confirmation of the linear-graph input screens, and the
// clearing of a graph when another one is chosen. (Least versions: the input rules and
// checks of the factor assignment come with the linear-graph screens.)
class GraphForm;

namespace basStz {

// Load of a linear-graph screen: caption "線点図 n", standard size and place, step
// buttons over Toolbar2, study title.
void SetUpGraphForm(GraphForm& form);
// The rule chain after a change of a column box; ends by re-arming the confirm button.
void ApplyCellRules(GraphForm& form);
// "確定": checks the plan symbols and arms the next button.
void ConfirmGraph(GraphForm& form);
// Clears the analysis-only flag and passes the symbols to the array screen.
void CheckPlanSymbols(GraphForm& form);
// The 15 column boxes into the array screen's symbol boxes (a leading level digit
// "3", "4" or "8" dropped).
void TransferSymbolsToArray(GraphForm& form);

} // namespace basStz

namespace basStzLandSave {
// Empties and shows the 15 boxes of the current linear-graph screen and puts the
// standard L16 back on the array screen's level labels.
void ClearGraphBoxes();
} // namespace basStzLandSave
