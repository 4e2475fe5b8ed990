// The comparison behind Show Changes: its runs turn the earlier text into the
// later one, whatever the texts, and equal texts have no runs.
//
// Input: flags, earlier text, later text. Where the flags' low bit is set,
// the later text is put into the earlier one instead, so texts that share
// most of their words come up as often as unrelated ones. Amplified flags
// repeat both texts, so the effort bound is tried on large, densely
// different texts.

#include "diffproperties.h"
#include "fuzzsupport.h"
#include "textdiff.h"

using fuzz::check;
using fuzz::shown;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const uint8_t flags = input.flags();
    QString before = input.text();
    QString after = input.text();
    if (flags & 1) {
        // The second text is an insertion into the first, at a place the
        // first byte of the insertion chooses.
        const qsizetype at = after.isEmpty() ? 0 : after.front().unicode() % (before.size() + 1);
        after = before.left(at) + after + before.mid(at);
    }
    if (fuzz::amplify(flags)) {
        // A sixteenth of the usual length: the comparison spends its whole
        // budget on densely different texts by design, which takes seconds
        // under the sanitizers at full length, while a search that grew
        // with the square of the text would still run far past the limit.
        before = fuzz::amplified(before, fuzz::AmplifiedLength / 16);
        after = fuzz::amplified(after, fuzz::AmplifiedLength / 16);
    }
    const TextDiff diff = diffTexts(before, after);
    const QByteArray details = "before " + shown(before) + "\nafter " + shown(after);
    const QString broken = diffProperties::brokenProperty(before, after, diff);
    if (!broken.isEmpty())
        fuzz::fail(broken.toUtf8().constData(), details);
    check(before != after || diff.changes.empty(), "equal texts have no changes", details);
    return 0;
}
