/*
 * Launches an outside program as a child process of the application object, passes it one block of
 * input through the pipe and leaves it running.
 */
#include "gis/gis_programm.h"

#include <QCoreApplication>
#include <QDebug>
#include <QProcess>

namespace qz::gis {

bool Starte_Mit_Eingabe(const QString &programm, const QStringList &argumente, const QByteArray &eingabe)
{
    auto *prozess = new QProcess(QCoreApplication::instance());
    prozess->setProcessChannelMode(QProcess::ForwardedChannels);
    // The object outlives this call and frees itself when the process ends. A failed start emits
    // no finished signal, so errorOccurred covers that case.
    QObject::connect(prozess, &QProcess::finished, prozess, &QObject::deleteLater);
    QObject::connect(prozess, &QProcess::errorOccurred, prozess, [prozess](QProcess::ProcessError f) {
        if (f == QProcess::FailedToStart)
            prozess->deleteLater();
    });
    prozess->start(programm, argumente);
    if (!prozess->waitForStarted(5000)) {
        qWarning().noquote() << "GIS:" << programm << "konnte nicht gestartet werden:" << prozess->errorString();
        return false;
    }
    prozess->write(eingabe);
    prozess->closeWriteChannel();
    return true;
}

} // namespace qz::gis
