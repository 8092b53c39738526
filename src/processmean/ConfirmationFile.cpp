#include "processmean/ConfirmationFile.h"

#include <algorithm>

#include "platform/quotedfile.h"

namespace ConfirmationFile {

void Write(const QString& path, const Contents& contents)
{
    pf::QuotedWriter w(path);
    w.write(pf::Variant(contents.caption));
    w.write(pf::Variant(contents.label));
    w.write(pf::Variant(contents.runs));
    for (const QString& v : contents.values) w.write(pf::Variant(v));
    w.commit();
}

Contents Read(const QString& path, int m)
{
    pf::QuotedReader r(path);
    Contents c;
    c.caption = r.nextText();
    c.label = r.nextText();
    c.runs = r.nextText();
    for (int i = 0; i < std::max(0, m); ++i) c.values.push_back(r.nextText());
    return c;
}

} // namespace ConfirmationFile
