#!/usr/bin/python3
"""Walks dovrane as a user does, under Xvfb over AT-SPI: two studies in one run, each saved
on every screen that saves (conditions, graph choice, linear graph 1, array, level values,
plan, data, ANOVA table, evaluation, confirmation), with トップへ between them. Every first
save of each study must ask for a name, and the first study's files must keep their bytes.
Then, in the second study, with work left unsaved: the ANOVA window viewed from the
evaluation screen (トップへ and 終了 asked and cancelled, the evaluation screen in front),
the ANOVA window viewed from the confirmation screen (終了 cancelled; トップへ answered いいえ
for the confirmation and then for the evaluation: every screen closes and the start page
shows), and the start page's 終了.

Usage: tools/walk_second_study.py [BUILD_DIR] [OUT_DIR]
Uses the helpers of tools/walklib.py; needs what it needs.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
ui = wl.ui

args = sys.argv[1:]
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-second-study', number_shots=True)
START, COND, CHOICE, GRAPH1, ARRAY, LEVELS = '計画 or 解析 ', 'スペック検討 ', '線点図選択 ', '線点図 1', '直交表 ', 'スペックまとめ '
DATA, ANOVA, EVAL, CONF = 'データインプット ', '分散分析 ', '工程平均 ', 'まとめ '
ASK = 'データをセーブしますか？'
FILES = ('conditions', 'choice', 'graph1', 'array', 'levels', 'plan', 'data', 'anova', 'picks', 'confirm')


def path(study, name):
    folder = os.path.join(wl.out, f'study{study}')
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, name + '.txt')


click = wl.click_button


def save(study, name, title, item):
    """上書き on a screen: the save dialog must ask for a name (the screen has no file of
    this study yet); the file is written there."""
    w = ui.wait_window(title, timeout=8)
    target = path(study, name)
    wl.remove(target)
    ui.menu_select(w, 'ファイル(&F)', item)
    asked = any(t in ui.windows() for t in wl.FILE_DIALOGS['save'])
    if not asked:
        seen = wl.boxes(0.8)
        wl.fault(f'study {study}: 上書き on {title!r} asked no name ({seen})')
        wl.shot(f'study{study}-{name}-NO-NAME-ASKED')
        return
    wl.file_dialog('save', target)
    seen = wl.boxes(0.6)
    wl.check(os.path.exists(target), f'study {study}: {name} not written ({seen})')


def study(n):
    """From the start page to the confirmation screen, every screen saved on the way."""
    start = ui.wait_window(START, timeout=20)
    ui.click(ui.find(start, role='button', name='計画'), mouse=True)
    c = ui.wait_window(COND, timeout=8)
    ui.type_text(ui.find(c, role='text', text='実験名'), f'{wl.TITLE}{n}')
    wl.choose(c, '単純計量値', '外側因子無し', '使わない', '一定', '比較しない')
    ui.type_text(wl.text_box(c, '一定', 'サンプリング数（繰り返し数）'), '2')
    click(c, '確定', wait=0.5)
    wl.check(not wl.boxes(0.8), 'the conditions screen complained')
    save(n, 'conditions', COND, '上書き(&S)')
    wl.shot(f'study{n}-conditions-saved')
    click(c, '次へ ▶')
    g = ui.wait_window(CHOICE, timeout=8)
    click(g, '確定', wait=0.3)
    wl.boxes(0.5)
    save(n, 'choice', CHOICE, '上書き保存(&S)')
    click(g, '▶')
    wl.graph1({i: letter for i, letter in enumerate('ABCDFGHIJK')}, template=True)
    a = ui.wait_window(ARRAY, timeout=8)
    wl.boxes(0.5)
    save(n, 'graph1', GRAPH1, '上書(&S)')
    click(a, '確定', wait=0.4)
    wl.boxes(0.5)
    save(n, 'array', ARRAY, '上書き(&S)')
    click(a, '次へ', wait=0.5)
    lv = ui.wait_window(LEVELS, timeout=8)
    wl.boxes(0.5)
    click(lv, '確定', wait=0.4)
    wl.boxes(0.5)
    save(n, 'levels', LEVELS, '上書き(&S)')
    click(lv, '次へ', wait=0.5)
    # The plan: the save dialog must ask for a name and say "計画を保存しました".
    wl.message('保存するかを選択')
    hz = ui.wait_window('計画の保存', timeout=5)
    wl.choose(hz, '保存する', '次のデータ入力画面へ進む')
    ui.click(ui.find(hz, role='button', name='計画を保存してデータインプット画面へ進みます'), mouse=True)
    if any(t in ui.windows() for t in wl.FILE_DIALOGS['save']):
        wl.file_dialog('save', path(n, 'plan'))
    else:
        wl.fault(f'study {n}: the plan save asked no name')
        wl.shot(f'study{n}-plan-NO-NAME-ASKED')
    seen = wl.boxes(1.0)
    wl.check(any('計画を保存しました' in t for _, t in seen) and not any('上書き' in t for _, t in seen),
             f'study {n}: the plan save said {seen}')
    d = ui.wait_window(DATA, timeout=8)
    wl.boxes(0.8)
    wl.paste_block(d, wl.sheet_grid(d), wl.two_factor_rows(n), 0, 1)
    wl.boxes(0.5)
    save(n, 'data', DATA, '上書き保存(&S)')
    wl.shot(f'study{n}-data-saved')
    w = wl.open_anova(d)
    wl.anova_steps(w)
    save(n, 'anova', ANOVA, '上書き保存(&S)')
    click(w, description='工程平均算出画面へ', wait=1.0)
    e = ui.wait_window(EVAL, timeout=10)
    wl.boxes(0.6)
    click(e, '始めます')
    wl.boxes(0.8)
    wl.pick_level(e, 'A1')
    if n == 2:
        # Saved before the last pick: the evaluation screen keeps unsaved work.
        save(n, 'picks', EVAL, '上書き保存(&S)')
    wl.pick_level(e, 'B1')
    click(e, '新水準選択完了')
    click(e, '工程平均')
    wl.boxes(0.6)
    if n == 1:
        save(n, 'picks', EVAL, '上書き保存(&S)')
    wl.shot(f'study{n}-evaluation-saved')
    return e


def to_confirmation(n, e):
    click(e, description='確認実験とフイードバック画面へ', wait=1.2)
    wl.boxes(0.6)
    k = ui.wait_window(CONF, timeout=10)
    ui.type_text(wl.text_box(k, 'Ｎ＝'), str(3 + n))
    save(n, 'confirm', CONF, '上書き保存(&S)')
    wl.shot(f'study{n}-confirmation-saved')
    return k


def question(act, answer, shot, what):
    """act() brings the save question: shot while open (the screen it is about in front),
    then answered by the button whose caption begins with `answer`."""
    act()
    try:
        box = ui.message_box(timeout=5)
    except ui.Timeout:
        wl.fault(f'{what}: no save question; windows {ui.windows()}')
        wl.shot(shot + '-NO-QUESTION')
        return False
    title, text = tuple(box)
    names = [b.name if hasattr(b, 'name') else str(b) for b in box.buttons]
    print(f'{what}: {title!r} {text!r} {names}', flush=True)
    wl.check(text == ASK, f'{what}: the question reads {text!r}')
    wl.shot(shot)
    box.press(next((b for b in names if b.startswith(answer)), names[-1]))
    return True


def viewed_from_evaluation(e):
    """The last pick not saved; the ANOVA window viewed: トップへ and 終了 ask about the
    picks and a Cancel leaves both windows as they were."""
    ui.menu_select(e, 'フォームビュウ(&V)', '分散分析表（＆Ｂ）')
    w = ui.wait_window(ANOVA, timeout=8)
    wl.shot('anova-viewed-from-evaluation')
    question(lambda: ui.menu_select(w, 'ファイル(&F)', 'トップへ(&T)'), 'キャンセル', 'viewed-anova-top-asks-evaluation',
             'トップへ on the ANOVA window viewed from the evaluation')
    wl.check(EVAL in ui.windows() and ANOVA in ui.windows() and START not in ui.windows(),
             f'after the cancel: {ui.windows()}')
    question(lambda: ui.menu_select(w, 'ファイル(&F)', '終了(&X)'), 'キャンセル', 'viewed-anova-end-asks-evaluation',
             '終了 on the ANOVA window viewed from the evaluation')
    wl.check(EVAL in ui.windows() and ANOVA in ui.windows(), f'after the cancel: {ui.windows()}')
    wl.shot('viewed-anova-after-cancels')
    ui.menu_select(w, 'フォームビュウ(&V)', '閉じる(&S)')


def viewed_from_confirmation(k):
    """N changed and not saved; the ANOVA window viewed: 終了 cancelled; トップへ answered
    いいえ for the confirmation, then いいえ for the evaluation's picks: the start page alone."""
    ui.type_text(wl.text_box(k, 'Ｎ＝'), '9')
    ui.menu_select(k, 'フォームビュウ(&V)', '分散分析表(&B)')
    w = ui.wait_window(ANOVA, timeout=8)
    wl.shot('anova-viewed-from-confirmation')
    question(lambda: ui.menu_select(w, 'ファイル(&F)', '終了(&X)'), 'キャンセル', 'viewed-anova-end-asks-confirmation',
             '終了 on the ANOVA window viewed from the confirmation')
    # As it was: the ANOVA window in front, the confirmation screen hidden behind its view.
    wl.check(ANOVA in ui.windows() and CONF not in ui.windows(), f'after the cancel: {ui.windows()}')
    wl.shot('viewed-anova-after-end-cancelled')
    question(lambda: ui.menu_select(w, 'ファイル(&F)', 'トップへ(&T)'), 'いいえ', 'viewed-anova-top-asks-confirmation',
             'トップへ on the ANOVA window viewed from the confirmation')
    question(lambda: None, 'いいえ', 'viewed-anova-top-asks-evaluation-next', 'トップへ: the evaluation next')
    seen = wl.boxes(1.0)
    wl.check(not seen, f'more questions after the answers: {seen}')
    start = ui.wait_window(START, timeout=8)
    left = [t for t in (ANOVA, EVAL, CONF, DATA, LEVELS, ARRAY, GRAPH1, CHOICE, COND) if t in ui.windows()]
    wl.check(not left, f'screens left after トップへ: {left}')
    wl.shot('start-page-after-top')
    return start


def main():
    app = wl.launch()
    e = study(1)
    k = to_confirmation(1, e)
    ui.menu_select(k, 'ファイル(&F)', 'トップへ(&T)')
    wl.check(not wl.boxes(0.8), 'トップへ with everything saved asked something')
    ui.wait_window(START, timeout=8)
    wl.shot('start-page-after-study-1')
    kept = {}
    for name in FILES:
        p = path(1, name)
        if wl.check(os.path.exists(p), f'study 1 has no {name} file'):
            kept[name] = open(p, 'rb').read()
    e = study(2)
    viewed_from_evaluation(e)
    e = ui.wait_window(EVAL, timeout=8)
    k = to_confirmation(2, e)
    for name, data in kept.items():
        wl.check(open(path(1, name), 'rb').read() == data, f'study 1\'s {name} file changed')
    print('study 1 files checked:', sorted(kept), flush=True)
    start = viewed_from_confirmation(k)
    ui.menu_select(start, 'ファイル(&F)', '終了(&X)')
    wl.until(lambda: not app.alive(), 20)
    wl.check(not app.alive(), 'the program is alive after the start page\'s 終了')


if __name__ == '__main__':
    wl.main(main)
