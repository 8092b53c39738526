#include "assignment/graphcautions.h"

#include <QString>

#include "assignment/basStzInputCyui.h"
#include "assignment/basf2InpAsist.h"
#include "assignment/graphboxview.h"
#include "assignment/graphshapes.h"

namespace graphcautions {

void InputCyuiBeta(GraphBoxView& form, int box)
{
    const int graph = form.GraphNumber();
    const QString t = form.Text(box);
    if (t == QLatin1String("7") || t == QLatin1String("8")) {
        if (graph <= 3) return;
        form.Message(t == QLatin1String("7") ? QStringLiteral("７水準化は線点図１か２を使用してください")
                                             : QStringLiteral("８水準化は線点図１か２を使用してください"));
        form.SetText(box, QString());
    }
    int a = 0, b = 0;
    if (graphshapes::IsPoint(graph, box)) {
        basStzInputCyui::CheckPointEntry(form, box);
    } else if (graphshapes::LineEnds(graph, box, a, b)) {
        basStzInputCyui::CheckLineEntry(form, box);
        basStzInputCyui::CheckLineDuplicate(form, box, a, b);
        basStzInputCyui::CheckInteractionEnds(form, box, a, b);
    }
}

void CyuiCyoutenKomoji(GraphBoxView& form, int box)
{
    const int graph = form.GraphNumber();
    if (basStzInputCyui::CharClassAt(form, box, 1) != 2) return;
    if (graph <= 3 && form.Text(box) == QLatin1String("e")) return;
    if (!graphshapes::IsPoint(graph, box)) return;
    const int parent = basf2InpAsist::ParentBoxOfLowerCase(form, box);
    if (graphshapes::IsAcceptedPartner(graph, box, parent)) return;
    if (parent == 100) {
        if (!form.Text(box).isEmpty()) {
            basf2InpAsist::ShowAssistMessage(form, box, graph == 1 ? 24 : 1);
            form.SetText(box, QString());
        }
        return;
    }
    basf2InpAsist::ShowAssistMessage(form, box, 6);
    form.SetText(box, QString());
}

void CyuiCyouten3Suji(GraphBoxView& form, int box)
{
    const int graph = form.GraphNumber();
    if (graph == 1) return;
    if (form.Text(box) != QLatin1String("3") || !graphshapes::IsPoint(graph, box)) return;
    const int idle = basf2InpAsist::FindIdleBox(form);
    if (graphshapes::IsAcceptedPartner(graph, box, idle)) return;
    if (idle == 100) {
        if (!form.Text(box).isEmpty()) {
            basf2InpAsist::ShowAssistMessage(form, box, 25);
            form.SetText(box, QString());
        }
        return;
    }
    basf2InpAsist::ShowAssistMessage(form, box, 26);
    form.SetText(box, QString());
}

} // namespace graphcautions
