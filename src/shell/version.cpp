/*
 * Supplies the build's version text and turns such a text into one number.
 */
#include "shell/version.h"

#include "base/text.h"

namespace velkor {

QString programVersion()
{
    return VELKOR_VERSION;
}

qint64 dcode_version(const QString& version)
{
    // "1.2.3" gives 1,002,003; the order holds while b and c stay below 1,000.
    const QStringList parts = version.split('.', Qt::SkipEmptyParts);
    return leadingNumber(parts.value(0)) * 1'000'000 + leadingNumber(parts.value(1)) * 1'000
           + leadingNumber(parts.value(2));
}

} // namespace velkor
