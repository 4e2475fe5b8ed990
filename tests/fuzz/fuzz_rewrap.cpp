// Rewrap Quoted Mail: the words, the quoting, the width and a second run.
//
// Input: flags, text. The width is the low six bits of the flags minus one
// (so 0 and -1 come up too), times 37 when the top bit is set.

#include "fuzzsupport.h"
#include "rewrap.h"
#include "rewrapproperties.h"

using fuzz::check;
using fuzz::shown;

namespace {

// Every property on short texts; on amplified ones, where the procedure's own
// work is what is tried, the second run alone.
void checkRewrap(const QString &text, int width, bool everyProperty)
{
    const QByteArray details = "text " + shown(text) + "\nwidth " + QByteArray::number(width);
    const TextResult result = rewrapQuotedMail(text, width);
    if (width < 1) {
        check(result.isRefused()
                  && result.message == QStringLiteral("Error: Number must be a valid integer greater than zero!"),
              "a width below 1 is refused", details);
        return;
    }
    if (!everyProperty) {
        const QString out = result.isDone() ? result.value : text;
        check(!result.stopped() && rewrapQuotedMail(out, width).isUnchanged(),
              "rewrapping twice changes nothing", details);
        return;
    }
    const QString broken = rewrapProperties::brokenProperty(text, width);
    if (!broken.isEmpty())
        fuzz::fail(broken.toUtf8().constData(),
                   details + "\ngot " + shown(result.isDone() ? result.value : text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const uint8_t flags = input.flags();
    const QString text = input.text();
    int width = (flags & 0x3F) - 1;
    if (flags & 0x80)
        width *= 37;
    if (fuzz::amplify(flags)) {
        checkRewrap(fuzz::amplified(text, fuzz::AmplifiedLength), width, false);
        return 0;
    }
    checkRewrap(text, width, true);
    return 0;
}
