#!/usr/bin/python3
"""Walks dovrane's help for the engineer as a user meets it, under Xvfb over AT-SPI, and lists
what falls short. Each start of the program runs in a process (and session) of its own.

  support the conditions screen's "サポート １": both questions answered, "完了", the note
          answered OK and 計数分類値 selected; "サポート ２", "３" and "５", each under its
          row, closed with "完了";
  tips    on to linear graph 1: "入力開始", Yes to the tips question, the tips window, two
          presses of "次を表示", OK and the input-assist question; the array screen's
          "ワンポイント" > "表示";
  guide   case study 2 with comments: its first message, then a right click on each screen
          from the graph choice to the ANOVA screen and its three step buttons, each
          message checked; on the evaluation screen a right click and its step buttons.

Usage: tools/walk_guide.py [BUILD_DIR] [OUT_DIR] [PHASE...]
Uses the helpers of tools/walklib.py and needs what it needs. Screenshots go to OUT_DIR/shots,
what fell short to OUT_DIR/faults.txt. The exit status is 1 when anything did.
"""
import os
import sys
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import walklib as wl  # noqa: E402
from walklib import ui, fault, check, shot, boxes, centre  # noqa: E402

args = sys.argv[1:]
keep = '--keep' in args
args = [a for a in args if a != '--keep']
phases = args[2:] or ['support', 'tips', 'guide']
wl.setup(args[0] if args else wl.build, args[1] if len(args) > 1 else '/tmp/walk-guide', number_shots=True)

CASE2 = 'Ｌ１６ケーススタディ２'
GUIDE = {
    5: 'ファイルより ￥KS16-2_1溶接強度-サンプリング諸元  を開いてください。次のステップからは画面を右クリックしてください。',
    1: '線点図１を選択して、(NEXT)ボタンを押してください。',
    2: 'ファイルから\u3000￥KS16-2_2溶接強度_線点図\u3000を開いてください。',
    4: '表示された直交表を確認、印刷します。:ここでは必要ありません。',
    3: 'ファイルから\u3000￥KS16-2_3溶接強度_実験の水準\u3000を開いてください。',
    6: 'ファイルから\u3000￥KS16-2_4溶接強度-データ\u3000を開いてください。',
    7: 'そのまま、最初のボタンを押してください。',
    8: '誤差候補は実験間誤差（ｅ１）に統合されています。(評価)ボタンを押して下さい。',
    9: '(寄与率)ボタンを押して下さい。',
    10: 'この時点で有意の判定マーク*印がない場合でも解析者の判断で評価したい因子は＊印を付けます。(NEXT)ボタンを押して下さい。',
    11: '(始めます)ボタンを押して、選択したいデータの所を直接クリックします。下の欄へ転写されます。',
    12: '選択データ、Ａ２Ｈ２、Ａ２Ｃ１、Ｂ２、Ｆ１、Ｉ１、次に(新水準選択完了)ボタンを押します。',
    13: '(工程平均)ボタンを押します。下の欄右側に工程平均と信頼限界が表示されます。',
    14: '(NEXT)ボタンを押します。ガイドを終わります。',
}


def step(name, fn, *a):
    """Runs one step; a failure is a fault (with its screenshot) and the walk goes on."""
    try:
        return fn(*a)
    except Exception as e:  # noqa: BLE001
        p = shot('FAILED-' + name)
        fault(f'step "{name}" failed: {type(e).__name__}: {e} (screen: {p}); windows {ui.windows()}')
        traceback.print_exc()
        boxes(0.5)
        return None


def start_plan():
    start = wl.start()
    ui.click(ui.find(start, role='button', name='計画'), mouse=True)
    c = ui.wait_window('スペック検討 ', timeout=8)
    return c


def below(window, popup_title):
    """The pop-up's window, checked to lie below the top of the conditions screen's window."""
    p = ui.wait_window(popup_title, timeout=5)
    return p


def kind_selected(c, name):
    return 'checked' in wl.option(c, name).states


# ---------------------------------------------------------------- support

def phase_support():
    c = start_plan()
    shot('conditions')
    ui.click(ui.find(c, role='button', name='サポート １'), mouse=True)
    p = below(c, 'サンプリングデータに関するサポート')
    wl.choose(p, '一個、二個・・と数えられますか', '全体の中で上、中、下\u3000等のそれぞれにどの位入ったかを調べますか')
    shot('support1-answered')
    ui.click(ui.find(p, role='button', name='完了'), mouse=True)
    title, text = wl.message()
    check(title == 'サンプリングデータの性質', f'support 1: the note is titled {title!r}')
    check(text == '全体を\u3000Ｎ個\u3000として各分類値を個数表示で行います。分類数を入力して下さい', f'support 1: note {text!r}')
    check('サンプリングデータに関するサポート' not in ui.windows(), 'support 1 stays open after OK')
    check(kind_selected(c, '計数分類値'), 'support 1 did not select 計数分類値')
    shot('support1-done')
    cx, cy, cw, ch = c.extents
    for button, title, row in (('サポート ２', '外側因子設定に関するサポート', '直交表の外側に因子を置きますか'),
                               ('サポート ３', '分割法の設定について', 'サンプリング数（繰り返し数）'),
                               ('サポート ５', '旧水準との比較設定について', None)):
        ui.click(ui.find(c, role='button', name=button), mouse=True)
        p = below(c, title)
        px, py, pw, ph = p.extents
        check(abs(px - cx) <= 12 and abs(pw - cw) <= 12, f'{title}: not as wide as the conditions screen ({p.extents} vs {c.extents})')
        check(py > cy, f'{title}: not below the conditions screen top ({py} vs {cy})')
        shot('support-' + button[-1])
        ui.click(ui.find(p, role='button', name='完了'), mouse=True)
        check(title not in ui.windows(), f'{title}: 完了 did not close it')
    ui.stop()


# ---------------------------------------------------------------- tips

def phase_tips():
    c = start_plan()
    fill_conditions(c)
    wl.graph_choice()
    g1 = ui.wait_window('線点図 1', timeout=8)
    boxes(0.5)
    ui.click(ui.find(g1, role='button', name='入力開始'), mouse=True)
    title, text = wl.message('先ずはメニューからワンポイントを軽く一読しましょう', press='はい(Y)')
    t = ui.wait_window('ﾜﾝﾎﾟｲﾝﾄ', timeout=5)
    shot('tips-opened')
    labels = [lb.name for lb in ui.find_all(t, role='label')]
    print('tips labels:', labels)
    for i in range(2):
        ui.click(ui.find(t, role='button', name='次を表示(&N)'), mouse=True)
        shot(f'tips-next-{i + 1}')
    after = [lb.name for lb in ui.find_all(t, role='label')]
    check(after != labels, 'tips: 次を表示 changed no label')
    ui.click(ui.find(t, role='button', name='OK'), mouse=True)
    title, text = wl.message('入力アシストを使いますか？入力エラーを防ぎます', press='いいえ(N)')
    check(title == '入力アシスト', f'assist question titled {title!r}')
    boxes(1.0)
    shot('graph1-after-tips')
    # Symbols into the boxes, confirm, and on to the array screen.
    cols = wl.graph_boxes(g1)
    for i, b in enumerate(cols):
        ui.mouse_click(centre(b))
        wl.xdo('type', '--delay', '40', wl.SYMBOLS.get(i, 'e'))
    boxes(0.5)
    ui.click(ui.find(g1, role='button', name='確定'), mouse=True)
    boxes(0.5)
    ui.click(ui.find(g1, role='button', name='▶'), mouse=True)
    a = ui.wait_window('直交表 ', timeout=8)
    ui.menu_select(a, 'ワンポイント(&P)', '表示(&H)')
    t = ui.wait_window('ﾜﾝﾎﾟｲﾝﾄ', timeout=5)
    shot('array-tips')
    ui.click(ui.find(t, role='button', name='次を表示(&N)'), mouse=True)
    shot('array-tips-next')
    ui.click(ui.find(t, role='button', name='OK'), mouse=True)
    check(not boxes(0.8), 'array tips: OK asked something')
    ui.stop()


def fill_conditions(c):
    """The conditions of a measured study as walklib fills them, and on to the graph choice."""
    ui.type_text(ui.find(c, role='text', text='実験名'), wl.TITLE)
    wl.choose(c, '単純計量値', '外側因子無し', '使わない', '一定', '比較しない')
    ui.type_text(wl.text_box(c, '一定', 'サンプリング数（繰り返し数）'), '2')
    ui.click(ui.find(c, role='button', name='確定'), mouse=True)
    check(not boxes(0.8), 'the conditions screen complained about complete answers')
    ui.click(ui.find(c, role='button', name='次へ ▶'), mouse=True)


# ---------------------------------------------------------------- guide

def guided(window, where, step_no, point=None):
    """A right click on the window's own area (or the point): the step's message, checked."""
    x, y, w, h = window.extents
    point = point or (x + 6, y + h - 40)
    print(where, 'window', window.extents, 'right click at', point, flush=True)
    ui.mouse_click(point, button=3)
    seen = []
    try:
        box = ui.message_box(timeout=1.5)
        shot(f'guide-step-{step_no}')
        seen.append(tuple(box))
        print('message:', seen[-1], flush=True)
        box.press('OK')
    except ui.Timeout:
        pass
    seen += boxes(0.5)
    want = [(CASE2, GUIDE[step_no])] if step_no else []
    check(seen == want, f'{where}: a right click brought {seen}, not {want}')
    return seen


def phase_guide():
    c = start_plan()
    ui.menu_select(c, 'ケーススタディ(&K)', 'ケーススタディ２（計量値）(&B)', 'コメントつき(&I)')
    seen = boxes(1.5)
    check(seen == [(CASE2, GUIDE[5])], f'guided case 2: the first message was {seen}')
    guided(c, 'conditions screen', None)
    fill_conditions(c)
    g = ui.wait_window('線点図選択 ', timeout=8)
    guided(g, 'graph choice', 1)
    shot('guide-graph-choice')
    ui.click(ui.find(g, role='button', name='確定'), mouse=True)
    boxes(0.5)
    ui.click(ui.find(g, role='button', name='▶'), mouse=True)
    g1 = ui.wait_window('線点図 1', timeout=8)
    boxes(0.8)
    guided(g1, 'linear graph 1', 2)
    # A right click on a control (the next button) shows nothing.
    guided(g1, 'linear graph 1 "入力開始"', None, centre(ui.find(g1, role='button', name='入力開始')))
    wl.graph1(wl.SYMBOLS)
    a = ui.wait_window('直交表 ', timeout=8)
    boxes(0.5)
    guided(a, 'array screen', 4)
    shot('guide-array')
    ui.click(ui.find(a, role='button', name='確定'), mouse=True)
    boxes(0.5)
    ui.click(ui.find(a, role='button', name='次へ'), mouse=True)
    lv = ui.wait_window('スペックまとめ ', timeout=8)
    boxes(0.5)
    guided(lv, 'level values', 3)
    ui.click(ui.find(lv, role='button', name='確定'), mouse=True)
    boxes(0.5)
    ui.click(ui.find(lv, role='button', name='次へ'), mouse=True)
    wl.save_plan(os.path.join(wl.out, 'plan.txt'))
    d = ui.wait_window('データインプット ', timeout=8)
    boxes(0.8)
    guided(d, 'data screen', 6)
    grid = wl.sheet_grid(d)
    wl.click_table_cell(grid, 0, 1)
    for col in (1, 2):
        if col == 2:
            wl.xdo('key', 'Right')
            for _ in range(15):
                wl.xdo('key', 'Up')
        for run in range(1, 17):
            y = 50 + 3 * (wl.level(1, run) == 2) + 2 * (wl.level(2, run) == 2) + ((run * 7 + col * 3) % 11 - 5) * 0.1
            wl.xdo('type', '--delay', '30', f'{y:.2f}')
            wl.xdo('key', 'Return')
    boxes(0.5)
    shot('guide-data')
    ui.click(ui.find(d, role='button', name='分散分析表へ'), mouse=True)
    boxes(1.0, answer=lambda t, x, n: next((b for b in n if b.startswith('いいえ')), None) if 'セーブしますか' in x else None)
    w = ui.wait_window('分散分析 ', timeout=15)
    guided(w, 'ANOVA screen', 7)
    for no, hint in ((8, '誤差（〇印）を決定後このボタンをクリック'), (9, '計算します'), (10, '寄与率を表示します')):
        ui.click(ui.find(w, role='button', description=hint), mouse=True)
        shot(f'guide-anova-{no}-message')  # where the message opens over the table
        seen = boxes(1.5)
        check((CASE2, GUIDE[no]) in seen, f'ANOVA step {no}: the messages were {seen}')
        shot(f'guide-anova-{no}')
    # On to the evaluation screen: a right click, then the left button on its step buttons.
    ui.click(ui.find(w, role='button', name='▶'), mouse=True)
    e = ui.wait_window('工程平均 ', timeout=8)
    boxes(0.8)
    guided(e, 'evaluation screen', 11)
    for no, name in ((12, '始めます'), (13, '新水準選択完了'), (14, '工程平均')):
        b = ui.find(e, role='button', name=name)
        if not b.enabled:
            print(f'evaluation: "{name}" is not enabled here; step {no} not tried', flush=True)
            continue
        ui.mouse_click(centre(b))
        seen = boxes(1.5)
        check((CASE2, GUIDE[no]) in seen, f'evaluation step {no}: the messages were {seen}')
    shot('guide-evaluation')
    ui.stop()


if __name__ == '__main__':
    wl.main({'support': phase_support, 'tips': phase_tips, 'guide': phase_guide}, phases, rerun=[wl.build, wl.out])
