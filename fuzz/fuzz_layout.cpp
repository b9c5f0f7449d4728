// Report layout files (Analiz.frf): reading never crashes, and a layout that was read is written
// back to a text that reads again.
#include "report/layout.h"
#include "store/errors.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char *>(data), qsizetype(size));
    ReportLayout layout;
    try {
        layout = parseLayout(json, schema::analiz(), QStringLiteral("Analiz.frf"));
    } catch (const VelmorError &) {
        return 0;
    }
    try {
        (void)parseLayout(serializeLayout(layout), schema::analiz(), QStringLiteral("Analiz.frf"));
    } catch (const VelmorError &e) {
        std::fprintf(stderr, "a saved layout does not read back: %s\n", e.what());
        std::abort();
    }
    return 0;
}
