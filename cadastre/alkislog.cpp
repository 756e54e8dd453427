#include "cadastre/alkislog.h"

#include "platform/protokoll/xmlprotokoll.h"

namespace qz::cadastre {

namespace {

// into the root logger when the XML log has given it an appender (the log
// module is only loaded once that log was started)
void schreiben(int stufe, const QString &text)
{
    qz::xmlprotokoll::Ereignis(stufe, text.toUtf8().constData(), true);
}

} // namespace

void Log_Info(const QString &Text)
{
    schreiben(0, Text);
}

void Log_Fehler(const QString &Text)
{
    schreiben(1, Text);
}

} // namespace qz::cadastre
