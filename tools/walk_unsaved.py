#!/usr/bin/python3
"""Walks dovrane as a user does, under Xvfb over AT-SPI, through the save question of the
evaluation screen "工程平均 " and the confirmation screen "まとめ ": a measured study (two
samples, no outer factor) to its new levels' estimate, then every way off the two screens
with work not saved, each answered in turn, every question shot while it is open:

  evaluation, picks not saved: ファイル > 終了, ◀ and トップへ, each cancelled;
  confirmation, N typed: ◀ cancelled, ◀ answered はい (the save dialog, "データをセーブしました",
    back on the evaluation screen); again N typed: トップへ cancelled, トップへ answered いいえ
    and then the evaluation's own question cancelled, the 終了 button cancelled, ◀ answered
    いいえ;
  evaluation: ◀ answered はい (the save dialog, the file holds the picks, the ANOVA screen);
    forward again: ◀ asks nothing; the picks read back, ◀ asks nothing; a new pick, ◀
    answered いいえ;
  forward to the confirmation with its file read and N changed: トップへ answered はい (saved
    to its file without a dialog), the evaluation's question answered はい (saved to the file
    the screen keeps from its earlier load), the data screen's own question on the way, the
    start page;
  then a shipped case-study file opened by hand on the conditions screen: 上書き asks for a
    name, a name in データファイル is refused with a message, the file keeps its bytes; 終了.

Usage: tools/walk_unsaved.py [BUILD_DIR] [OUT_DIR]
Uses the helpers of tools/walklib.py; needs what it needs.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
ui = wl.ui
button = wl.button

args = sys.argv[1:]
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-unsaved', number_shots=True)
F = {name: os.path.join(wl.out, name) for name in ('plan.txt', 'confirm.txt', 'picks.txt', 'spec.txt')}
EVAL, CONF, ANOVA, START = '工程平均 ', 'まとめ ', '分散分析 ', '計画 or 解析 '
ASK = 'データをセーブしますか？'


def click(w, name=None, description=None, wait=0.6):
    ui.click(button(w, name, description), mouse=True)


def pick(e, label):
    seen = wl.pick_level(e, label)
    wl.check(not seen, f'the pick of {label} brought {seen}')


def new_picks(e):
    """The labels of the new picks (the heading row of the picks grid below the level grid)."""
    below = wl.below_level_grid(e)
    return [h for h in ui.table_headers(below[0][0])[1:6] if h] if below else []


def question(act, answer, shot, what):
    """act() brings the save question: its text, title and buttons checked, shot while open,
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
    wl.check(text == ASK and title == 'セーブの確認', f'{what}: the question reads {title!r} {text!r}')
    wl.check(len(names) == 3, f'{what}: buttons {names}')
    wl.shot(shot)
    choice = next((n for n in names if n.startswith(answer)), None)
    wl.check(choice, f'{what}: no button {answer} in {names}')
    box.press(choice or names[-1])
    return True


def no_question(act, what):
    act()
    seen = wl.boxes(0.8)
    wl.check(not seen, f'{what} brought {seen}')


def saved_message(what):
    try:
        _, text = wl.message('データをセーブしました')
    except (ui.Timeout, AssertionError) as x:
        wl.fault(f'{what}: no "データをセーブしました" ({x})')


def stays(title, what):
    wl.check(title in ui.windows(), f'{what}: the screen {title!r} is gone; windows {ui.windows()}')


def n_box(k):
    return wl.text_box(k, 'Ｎ＝')


def to_evaluation(w):
    click(w, description='工程平均算出画面へ', wait=1.0)
    e = ui.wait_window(EVAL, timeout=10)
    wl.check(not wl.boxes(0.6), 'the next button brought a message')
    return e


def estimate(e, labels=('A1', 'B1')):
    wl.estimate_new(e, labels)


def to_confirmation(e):
    click(e, description='確認実験とフイードバック画面へ', wait=1.2)
    wl.boxes(0.6)
    k = ui.wait_window(CONF, timeout=10)
    return k


def study():
    return wl.measured_study(F['plan.txt'], wl.two_factor_rows())


def evaluation_cancels(e):
    """Picks not saved: 終了, ◀ and トップへ each ask; Cancel keeps the screen and the picks."""
    picks = new_picks(e)
    print('picks:', picks, flush=True)
    wl.shot('evaluation-picked')
    question(lambda: ui.menu_select(e, 'ファイル(&F)', '終了(&X)'), 'キャンセル', 'evaluation-end-asks', 'evaluation 終了')
    stays(EVAL, 'evaluation 終了 cancelled')
    wl.shot('evaluation-end-cancelled')
    question(lambda: click(e, '◀', wait=0.3), 'キャンセル', 'evaluation-back-asks', 'evaluation ◀')
    stays(EVAL, 'evaluation ◀ cancelled')
    question(lambda: ui.menu_select(e, 'ファイル(&F)', 'トップへ(&T)'), 'キャンセル', 'evaluation-top-asks',
             'evaluation トップへ')
    stays(EVAL, 'evaluation トップへ cancelled')
    wl.check(new_picks(e) == picks, f'the picks after the cancels: {new_picks(e)}, not {picks}')
    wl.check(START not in ui.windows(), 'the start page came up after a cancel')


def confirmation_answers(e):
    k = to_confirmation(e)
    ui.type_text(n_box(k), '4')
    question(lambda: click(k, '◀', wait=0.3), 'キャンセル', 'confirm-back-asks', 'confirmation ◀')
    stays(CONF, 'confirmation ◀ cancelled')
    wl.check(ui.read_text(n_box(k)) == '4', 'N lost after the cancel')
    question(lambda: click(k, '◀', wait=0.3), 'はい', 'confirm-back-yes', 'confirmation ◀ (Yes)')
    wl.file_dialog('save', F['confirm.txt'])
    saved_message('confirmation ◀ Yes')
    e = ui.wait_window(EVAL, timeout=8)
    wl.check(CONF not in ui.windows(), 'the confirmation screen stays after ◀ and a save')
    with open(F['confirm.txt'], 'rb') as fh:
        saved = fh.read().decode('cp932')
    wl.check(saved.split('\r\n')[2] == '"4"', f'the confirmation file holds {saved!r}')
    wl.shot('back-on-evaluation-saved')

    k = to_confirmation(e)
    wl.check(ui.read_text(n_box(k)) == '', 'the confirmation came again with its N')
    ui.type_text(n_box(k), '5')
    question(lambda: ui.menu_select(k, 'ファイル(&F)', 'トップへ(&T)'), 'キャンセル', 'confirm-top-asks',
             'confirmation トップへ')
    stays(CONF, 'confirmation トップへ cancelled')
    # No for the confirmation's inputs, then the evaluation's picks: its question, cancelled.
    question(lambda: ui.menu_select(k, 'ファイル(&F)', 'トップへ(&T)'), 'いいえ', 'confirm-top-no', 'confirmation トップへ (No)')
    question(lambda: None, 'キャンセル', 'confirm-top-evaluation-asks', 'confirmation トップへ, the evaluation')
    stays(CONF, 'the evaluation question cancelled')
    wl.check(START not in ui.windows(), 'the start page came up after the evaluation question was cancelled')
    wl.check(ui.read_text(n_box(k)) == '5', 'N lost after the cancel')
    wl.shot('confirm-top-cancelled')
    end = [b for b in ui.find_all(k, role='push button', name='終了') if b.extents[2] > 0]
    if wl.check(end, 'no 終了 button'):
        question(lambda: ui.click(end[0], mouse=True), 'キャンセル', 'confirm-end-button-asks', 'confirmation 終了 button')
        stays(CONF, 'confirmation 終了 button cancelled')
    question(lambda: click(k, '◀', wait=0.3), 'いいえ', 'confirm-back-no', 'confirmation ◀ (No)')
    e = ui.wait_window(EVAL, timeout=8)
    wl.check(CONF not in ui.windows(), 'the confirmation screen stays after ◀ and No')
    return e


def evaluation_answers(e):
    picks = new_picks(e)
    question(lambda: click(e, '◀', wait=0.3), 'はい', 'evaluation-back-yes', 'evaluation ◀ (Yes)')
    wl.file_dialog('save', F['picks.txt'])
    saved_message('evaluation ◀ Yes')
    w = ui.wait_window(ANOVA, timeout=8)
    wl.check(EVAL not in ui.windows(), 'the evaluation stays after ◀ and a save')
    with open(F['picks.txt'], 'rb') as fh:
        text = fh.read().decode('cp932')
    wl.check(all(f'"{p}"' in text for p in picks), f'the picks file lacks {picks}')
    wl.shot('anova-after-save')
    # Nothing picked: no question.
    e = to_evaluation(w)
    no_question(lambda: click(e, '◀', wait=0.3), 'evaluation ◀ with nothing picked')
    w = ui.wait_window(ANOVA, timeout=8)
    # The picks read back: no question either.
    e = to_evaluation(w)
    ui.menu_select(e, 'ファイル(&F)', '開く(&O)')
    wl.file_dialog('open', F['picks.txt'])
    wl.check(not wl.boxes(0.6), 'the read of the picks brought a message')
    wl.check(new_picks(e) == picks, f'the picks read back: {new_picks(e)}, not {picks}')
    wl.shot('evaluation-read-back')
    no_question(lambda: click(e, '◀', wait=0.3), 'evaluation ◀ after the read')
    w = ui.wait_window(ANOVA, timeout=8)
    # A pick not saved, No: gone without a save.
    e = to_evaluation(w)
    click(e, '始めます')
    wl.boxes(0.8)
    pick(e, 'A2')
    question(lambda: click(e, '◀', wait=0.3), 'いいえ', 'evaluation-back-no', 'evaluation ◀ (No)')
    return ui.wait_window(ANOVA, timeout=8)


def top_with_yes(w):
    e = to_evaluation(w)
    estimate(e)
    k = to_confirmation(e)
    ui.menu_select(k, 'ファイル(&F)', '開く(&O)')
    wl.file_dialog('open', F['confirm.txt'])
    wl.check(not wl.boxes(0.6), 'the read of the confirmation file brought a message')
    wl.check(ui.read_text(n_box(k)) == '4', 'N was not read back')
    ui.type_text(n_box(k), '6')
    picks_before = os.stat(F['picks.txt']).st_mtime_ns
    question(lambda: ui.menu_select(k, 'ファイル(&F)', 'トップへ(&T)'), 'はい', 'confirm-top-yes', 'confirmation トップへ (Yes)')
    saved_message('confirmation トップへ Yes')
    with open(F['confirm.txt'], 'rb') as fh:
        saved = fh.read().decode('cp932')
    wl.check(saved.split('\r\n')[2] == '"6"', f'the confirmation file holds {saved!r} after トップへ and Yes')
    # The evaluation screen keeps its file across its loads: saved there, without a dialog.
    question(lambda: None, 'はい', 'confirm-top-evaluation-yes', 'confirmation トップへ, the evaluation (Yes)')
    saved_message('the evaluation saved on the way to the top')
    # The way to the top replays the data screen's back move, whose sheet was never saved
    # here: its own question, answered いいえ.
    seen = wl.boxes(1.5)
    wl.check([t for _, t in seen] == [ASK], f'on the way to the top: {seen}')
    start = ui.wait_window(START, timeout=8)
    wl.check(os.stat(F['picks.txt']).st_mtime_ns != picks_before, 'the evaluation file was not written')
    wl.check(EVAL not in ui.windows() and CONF not in ui.windows(), f'windows after トップへ: {ui.windows()}')
    wl.shot('start-page-after-top')
    return start


def shipped_file(start):
    """A case-study file opened by hand on the conditions screen: 上書き asks for a name, and
    a name in データファイル is refused."""
    folder = os.path.join(wl.build, 'app', 'dovrane', 'データファイル')
    shipped = os.path.join(folder, 'KS16-2_1溶接強度-サンプリング諸元.txt')
    before = open(shipped, 'rb').read()
    ui.click(ui.find(start, role='button', name='計画'), mouse=True)
    c = ui.wait_window('スペック検討 ', timeout=8)
    ui.menu_select(c, 'ファイル(&F)', '開く(&O)')
    wl.file_dialog('open', shipped)
    print('after the open:', wl.boxes(0.8), flush=True)
    ui.menu_select(c, 'ファイル(&F)', '上書き(&S)')
    dialogs = [t for t in ui.windows() if t in wl.FILE_DIALOGS['save']]
    wl.check(dialogs, f'上書き on a shipped file asked no name: {ui.windows()}')
    wl.shot('shipped-overwrite-asks-name')
    if dialogs:
        wl.file_dialog('save', shipped)
        # The refusal comes first: no question whether to replace the shipped file before it.
        seen = wl.boxes(1.0, answer=lambda t, x, n: next((b for b in n if b.startswith('はい') or b == 'Yes'), None))
        print('after the name in データファイル:', seen, flush=True)
        wl.check(seen and 'データファイル' in seen[0][1], f'the first message is not the refusal of データファイル: {seen}')
        wl.shot('shipped-name-refused')
    wl.check(open(shipped, 'rb').read() == before, 'the shipped file changed')
    ui.menu_select(c, 'ファイル(&F)', '名前を付けて保存(&N)')
    wl.file_dialog('save', F['spec.txt'])
    wl.check(not wl.boxes(0.6) and os.path.exists(F['spec.txt']), 'the save elsewhere did not go through')
    return c


def main():
    wl.remove(*F.values())
    app = wl.launch()
    w = study()
    e = to_evaluation(w)
    estimate(e)
    evaluation_cancels(e)
    e = confirmation_answers(e)
    w = evaluation_answers(e)
    start = top_with_yes(w)
    shipped_file(start)
    ui.stop()
    print('alive at the end:', app.alive(), flush=True)


if __name__ == '__main__':
    wl.main(main)
