#include "cadastre/alkislog.h"

#include <log4cxx/logger.h>

namespace qz::cadastre {

namespace {

// the root logger, when the XML log has given it an appender
log4cxx::LoggerPtr wurzel()
{
    log4cxx::LoggerPtr w = log4cxx::Logger::getRootLogger();
    if (w->getAllAppenders().empty())
        return nullptr;
    return w;
}

} // namespace

void Log_Info(const QString &Text)
{
    if (log4cxx::LoggerPtr w = wurzel())
        LOG4CXX_INFO(w, Text.toStdString());
}

void Log_Fehler(const QString &Text)
{
    if (log4cxx::LoggerPtr w = wurzel())
        LOG4CXX_ERROR(w, Text.toStdString());
}

} // namespace qz::cadastre
