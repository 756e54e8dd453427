// Loaded into a program by the start-up benchmark (LD_PRELOAD): when the
// first window of the class QZ_STARTFENSTER shows, the time since
// QZ_STARTZEIT (nanoseconds of the system clock, taken by the benchmark
// before it started the program) is written to the file QZ_STARTMELDUNG,
// and the window is closed the way its user would (a dialog rejected), so
// that the program ends on its own. The program itself is the one the
// clerks start; nothing of it knows about the measurement.
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace {

class Startbeobachter final : public QObject
{
public:
    Startbeobachter(QByteArray klasse, qint64 start, QString meldung)
        : m_klasse(std::move(klasse))
        , m_start(start)
        , m_meldung(std::move(meldung))
    { }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (m_gemeldet || e->type() != QEvent::Show || !o->isWidgetType() || !o->inherits(m_klasse.constData()))
            return false;
        auto *fenster = static_cast<QWidget *>(o);
        if (!fenster->isWindow())
            return false;
        m_gemeldet = true;
        const qint64 jetzt =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        QFile f(m_meldung);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(QByteArray::number(jetzt - m_start));
        f.close();
        QTimer::singleShot(0, fenster, [fenster] {
            if (auto *dialog = qobject_cast<QDialog *>(fenster))
                dialog->reject();
            else
                fenster->close();
        });
        return false;
    }

private:
    QByteArray m_klasse;
    qint64 m_start;
    QString m_meldung;
    bool m_gemeldet = false;
};

void einhaengen()
{
    const QByteArray klasse = qgetenv("QZ_STARTFENSTER");
    const QString meldung = qEnvironmentVariable("QZ_STARTMELDUNG");
    if (klasse.isEmpty() || meldung.isEmpty())
        return;
    auto *app = QCoreApplication::instance();
    app->installEventFilter(new Startbeobachter(klasse, qgetenv("QZ_STARTZEIT").toLongLong(), meldung));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(einhaengen)
