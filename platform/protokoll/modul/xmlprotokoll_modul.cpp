// The module of the XML log (platform/protokoll/xmlprotokoll.h): the only
// code that links the logging package.
#include "platform/protokoll/xmlprotokoll.h"

#include <log4cxx/fileappender.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>
#include <log4cxx/xml/xmllayout.h>

#include <cstring>
#include <exception>

extern "C" {

void *qz_xmlprotokoll_starten(const char *datei, const char *name, char *fehler, std::size_t n)
{
    try {
        auto layout = std::make_shared<log4cxx::xml::XMLLayout>();
        layout->setLocationInfo(false);
        auto appender = std::make_shared<log4cxx::FileAppender>(layout, std::string(datei), true);
        appender->setName(name);
        log4cxx::LoggerPtr wurzel = log4cxx::Logger::getRootLogger();
        wurzel->setLevel(log4cxx::Level::getInfo());
        wurzel->addAppender(appender);
        return new log4cxx::AppenderPtr(appender);
    } catch (const std::exception &e) {
        if (n > 0) {
            std::strncpy(fehler, e.what(), n - 1);
            fehler[n - 1] = '\0';
        }
        return nullptr;
    }
}

void qz_xmlprotokoll_entfernen(void *appender)
{
    auto *a = static_cast<log4cxx::AppenderPtr *>(appender);
    if (!a)
        return;
    try {
        log4cxx::Logger::getRootLogger()->removeAppender(*a);
        (*a)->close();
    } catch (const std::exception &) {
        // the file is closed as far as the package could
    }
    delete a;
}

void qz_xmlprotokoll_ereignis(int stufe, const char *text, int nurMitAusgabe)
{
    try {
        log4cxx::LoggerPtr wurzel = log4cxx::Logger::getRootLogger();
        if (nurMitAusgabe && wurzel->getAllAppenders().empty())
            return;
        if (stufe == 0)
            LOG4CXX_INFO(wurzel, std::string(text));
        else
            LOG4CXX_ERROR(wurzel, std::string(text));
    } catch (const std::exception &) {
        // a log that cannot be written does not stop the program
    }
}

void qz_xmlprotokoll_beenden()
{
    log4cxx::LogManager::shutdown();
}
}
