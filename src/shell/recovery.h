#pragma once
// Recovery copies of the open studies: what the user typed since the last save, kept on the
// disk so that a killed program loses at most the last two seconds of it.
//
// Each road (the array window, the L16 road's screens) registers at start-up what it copies
// and how it restores. A change of a road's study starts a single-shot timer of a second and a
// half (not pushed back by later changes, and short of two seconds by the time the image and
// the write take on a busy machine, so that the copy is on the disk within two seconds);
// when it fires the road's save image is built from its record on the screen's thread and
// written by a worker thread through the one writer's whole replace (pf::saveFileAtomically),
// without a question. The copy goes when the study is saved or given up (いいえ) and when the
// program ends cleanly (pf::App::End).
//
// The folder is $XDG_STATE_HOME/dovrane (~/.local/state/dovrane where it is unset). It holds:
//   <road>-<pid>.dvrec   the copy of a road's study of the run of process <pid>
//   running-<pid>        the run of <pid> has not ended cleanly (yet)
//   faults.log           the faults the program's one catch saw: time, action, message
//   recovered/           copies declined at a start (the last five kept)
//   unreadable/          copies that could not be read (the last five kept)
//   *.declined, *.unreadable  such copies kept in the folder itself where their subfolder
//                        could not be made or taken: a copy is never removed unasked
// A start finds the copies and markers of runs whose process is gone: it says that the last
// run did not end cleanly and asks "前回、保存されていない作業があります。復元しますか？" for
// each copy. A copy a newer program wrote is said and left as it is. A folder where the
// copies cannot be written (read-only, full, a file in its place) is said once a run.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace recovery {

// One copy: where it came from and its road's own save images, byte for byte.
struct Copy {
    QString road;    // "arrays", "l16"
    QString name;    // the study's name as the question shows it
    QString screen;  // where the study was (a tab, a step): the road's own word
    QString path;    // the file the study was read from or saved to; empty: never saved
    QDateTime time;  // when the copy was made
    std::vector<std::pair<QString, QByteArray>> parts;
    // The part of that name; none: nullptr.
    const QByteArray* part(const QString& name) const;
    friend bool operator==(const Copy&, const Copy&) = default;
};

// The bytes of a copy's file: a heading of text lines, each part's bytes after a line that
// gives its length, and a closing line with a checksum of all before it.
QByteArray Encode(const Copy& copy);
// The copy of a file's bytes, or why it cannot be read ("途中で切れています。",
// "壊れています。", "新しい版のプログラムが作ったコピーです。"). Every length in the bytes is
// read as Encode writes it (digits alone) and checked against the bytes left.
struct Decoded {
    std::optional<Copy> copy;
    QString refusal;
    bool newer = false;  // the heading of a later edition: a newer program wrote the bytes
};
Decoded Decode(const QByteArray& bytes);

struct Road {
    QString key;  // the road in the copy and its file's name
    // Whether the road holds a study changed since it was made, read or saved.
    std::function<bool()> changed;
    // The copy of the study as it stands (its parts, name, screen and path; the time is
    // set when it is written). Called on the screen's thread.
    std::function<Copy()> copy;
    // Why a copy's parts cannot be put back (empty: they can), asked before the question.
    std::function<QString(const Copy&)> refusal;
    // The study of a copy put back on its road and screen, marked changed; throws
    // pf::RuntimeError with the reason when the copy's parts are refused.
    std::function<void(const Copy&)> restore;
};

// Enters a road (at start-up, by the folders that own the roads).
struct Enter {
    explicit Enter(Road road);
};
// Whether the road of `key` entered itself at start-up (every road's `changed`, `copy`,
// `refusal` and `restore` set).
bool IsEntered(const QString& key);

// A road's study changed: its copy is written within two seconds.
void Changed(const QString& key);
// The road's study was saved or given up: its copy goes.
void Settled(const QString& key);

// The folder of the copies (created when missing).
QString Folder();
// The start of a run: the marker written, the fault log and the clean end hooked to the
// program (pf::App), the copy writer started. Nothing happens without it (tests).
void Start();
// The copies left by runs that are gone offered one by one: はい restores, いいえ moves the
// copy to recovered/; a copy that cannot be read is moved to unreadable/ with a word (where a
// subfolder cannot be made, the copy stays in the folder under another name, said). A copy
// of a road that holds a changed study already (a copy of another run put back) is left for
// the next start.
void Offer();
// The clean end: the writer stopped, this run's copies and its marker removed.
void CleanEnd();
// Whether Start ran and CleanEnd has not.
bool Running();

// For tests: waits until every copy asked for is on the disk (or removed); the writes
// that are due (their timers running) first made at once.
void Flush();
// For tests: the run forgotten as if it had ended without its clean end (nothing removed).
void Abandon();
// The delay between a change and its copy's image, in ms (1500; tests shorten it).
void setDelay(int ms);
// The name of this run's copy of a road, in Folder().
QString CopyPath(const QString& key);

} // namespace recovery
