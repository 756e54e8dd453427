/*
 * Talks to Firebird's services manager: it attaches on demand, starts an action described by a
 * parameter block and reads its output until the action ends. The maintenance and user methods
 * differ mainly in the block they build and hand to runAction; users() starts its action itself
 * because the answer is binary data, not lines. The host, login and service handle are shared
 * state, and changing the host or login drops the handle so that the next request attaches with
 * the new values.
 */
#include "platform/firebird/servicemanager.h"

#include "platform/firebird/fbapi_p.h"
#include "platform/firebird/terminationsignal.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <ibase.h>

namespace qz::fb {

using namespace Firebird;
using detail::call;

struct ServiceManager::Impl {
    QString host, user, password;
    IService *svc = nullptr;
};

ServiceManager::ServiceManager(const QString &host, const QString &user, const QString &password)
    : d(std::make_unique<Impl>())
{
    d->host = host;
    d->user = user;
    d->password = password;
}

ServiceManager::~ServiceManager()
{
    // An exception leaving a destructor would end the program, so whatever detach() still lets
    // through is logged here.
    try {
        detach();
    } catch (...) {
        qz::Ausnahme_Protokollieren("Dienstverwaltung: Trennen beim Abbau");
    }
}

void ServiceManager::setServer(const QString &host)
{
    if (host == d->host)
        return;
    // Must come before the new host is stored; otherwise server() would name one server while the
    // handle still belongs to another.
    detach();
    d->host = host;
}

void ServiceManager::setLogin(const QString &user, const QString &password)
{
    if (user == d->user && password == d->password)
        return;
    detach();
    d->user = user;
    d->password = password;
}

const QString &ServiceManager::server() const
{
    return d->host;
}

bool ServiceManager::isAttached() const
{
    return d->svc != nullptr;
}

void ServiceManager::attach()
{
    if (isAttached())
        return;
    // The builder owns the bytes that buf points to, so it has to live until attachServiceManager
    // has returned.
    detail::Xpb spb(IXpbBuilder::SPB_ATTACH);
    spb.string(isc_spb_user_name, d->user);
    if (!d->password.isEmpty())
        spb.string(isc_spb_password, d->password);
    // Host "srv" gives "srv:service_mgr"; without a host the plain "service_mgr" is used.
    const QByteArray name =
        (d->host.isEmpty() ? QStringLiteral("service_mgr") : d->host + QStringLiteral(":service_mgr")).toUtf8();
    const unsigned char *buf = spb.buffer();
    const unsigned len = spb.length();
    d->svc = call([&](ThrowStatusWrapper *st) {
        return detail::provider()->attachServiceManager(st, name.constData(), len, buf);
    });
    reclaimTerminationSignals();
}

void ServiceManager::detach()
{
    if (!d->svc)
        return;
    IService *s = d->svc;
    // Cleared before the library call, so that the object counts as detached even when that call
    // fails.
    d->svc = nullptr;
    try {
        call([&](ThrowStatusWrapper *st) { s->detach(st); });
    } catch (const Error &) {
        // A successful detach gives up the interface's reference itself; after a failed one it has
        // to be released here.
        s->release();
    }
}

QByteArray ServiceManager::query(unsigned char item)
{
    // Attaches if needed. An action's output belongs to the attachment that started it, so the
    // handle must stay the same between start and the queries that follow.
    attach();
    unsigned char receive[] = {item};
    std::vector<unsigned char> buf(65535); // the wire protocol counts in 16 bits
    call([&](ThrowStatusWrapper *st) {
        d->svc->query(st, 0, nullptr, sizeof receive, receive, static_cast<unsigned>(buf.size()), buf.data());
    });
    // answer: item, 2-byte length, data
    const unsigned char *p = buf.data();
    // An answer that does not begin with the requested item counts as empty, which also ends the
    // loop in runAction.
    if (*p != item)
        return QByteArray();
    // The length is little-endian: the bytes 2C 01 mean 44 + 256 = 300.
    const unsigned len = static_cast<unsigned>(p[1]) | static_cast<unsigned>(p[2]) << 8;
    return QByteArray(reinterpret_cast<const char *>(p + 3), static_cast<qsizetype>(len));
}

QString ServiceManager::serverVersion()
{
    return QString::fromUtf8(query(isc_info_svc_server_version));
}

// Starts the action and returns only when its output is at an end. The output is read without a
// callback too, since the action's error arrives with the last query.
void ServiceManager::runAction(const QByteArray &spbBytes, const ServiceLine &line)
{
    attach();
    call([&](ThrowStatusWrapper *st) {
        d->svc->start(st, static_cast<unsigned>(spbBytes.size()),
                      reinterpret_cast<const unsigned char *>(spbBytes.constData()));
    });
    // The output comes in pieces as large as the answer holds (a query per
    // line would cost a round trip to the server for each of them); the
    // action has finished when a piece is empty, and its error comes with
    // that last query. Whole lines are handed on.
    QByteArray rest;
    // A piece may end inside a line, so the remainder waits in rest: "ab\ncd" followed by "ef\n"
    // hands on "ab" and then "cdef". Decoding whole lines only also keeps a UTF-8 character that
    // is split between two pieces intact.
    for (QByteArray stueck = query(isc_info_svc_to_eof); !stueck.isEmpty(); stueck = query(isc_info_svc_to_eof)) {
        rest += stueck;
        qsizetype ende = 0;
        for (qsizetype nl = rest.indexOf('\n'); nl >= 0; nl = rest.indexOf('\n', ende)) {
            if (line)
                line(QString::fromUtf8(rest.mid(ende, nl - ende)));
            ende = nl + 1;
        }
        // Drops the lines already handed on in one go; ende is the start of the unfinished line.
        rest.remove(0, ende);
    }
    // The last line may come without a line break.
    if (!rest.isEmpty() && line)
        line(QString::fromUtf8(rest));
}

namespace {

// Copies the block, because the buffer belongs to the builder and goes with it.
QByteArray spbBytes(detail::Xpb &spb)
{
    return QByteArray(reinterpret_cast<const char *>(spb.buffer()), static_cast<qsizetype>(spb.length()));
}

// A start block of a database action: the action and the database.
struct DatabaseAction {
    // The action tag has to be the first entry of a start block; callers add their options after
    // the constructor has put in the action and the database.
    detail::Xpb spb {Firebird::IXpbBuilder::SPB_START};
    DatabaseAction(unsigned char action, const QString &database)
    {
        spb.tag(action);
        spb.string(isc_spb_dbname, database);
    }
};

} // namespace

void ServiceManager::shutdownDatabase(const QString &database, int seconds)
{
    DatabaseAction a(isc_action_svc_properties, database);
    a.spb.intValue(isc_spb_prp_shutdown_db, seconds);
    runAction(spbBytes(a.spb));
}

void ServiceManager::bringOnline(const QString &database)
{
    DatabaseAction a(isc_action_svc_properties, database);
    a.spb.intValue(isc_spb_options, isc_spb_prp_db_online);
    try {
        // The shutdown-mode error is the only one held back; the others reach the caller.
        runAction(spbBytes(a.spb));
    } catch (const Error &e) {
        // a database that is online already (a restored one) stays so
        if (!e.hasCode(isc_bad_shutdown_mode))
            throw;
    }
}

void ServiceManager::setSweepInterval(const QString &database, quint32 interval)
{
    DatabaseAction a(isc_action_svc_properties, database);
    // The builder takes an int. Values above 2147483647 turn negative but keep their 32 bits:
    // 4294967295 is passed as -1.
    a.spb.intValue(isc_spb_prp_sweep_interval, static_cast<int>(interval));
    runAction(spbBytes(a.spb));
}

void ServiceManager::sweep(const QString &database, const ServiceLine &line)
{
    DatabaseAction a(isc_action_svc_repair, database);
    a.spb.intValue(isc_spb_options, isc_spb_rpr_sweep_db);
    runAction(spbBytes(a.spb), line);
}

void ServiceManager::backup(const QString &database, const QString &backupFile, const ServiceLine &line)
{
    DatabaseAction a(isc_action_svc_backup, database);
    a.spb.string(isc_spb_bkp_file, backupFile);
    if (line)
        a.spb.tag(isc_spb_verbose);
    a.spb.intValue(isc_spb_options, isc_spb_bkp_ignore_limbo);
    runAction(spbBytes(a.spb), line);
}

void ServiceManager::restore(const QString &backupFile, const QString &database, int pageSize, int buffers,
                             const ServiceLine &line)
{
    // The block is built by hand, with the backup file as the source before the database as the
    // target. Verbose is set even without a callback; runAction then reads the lines and drops
    // them.
    detail::Xpb spb(IXpbBuilder::SPB_START);
    spb.tag(isc_action_svc_restore);
    spb.string(isc_spb_bkp_file, backupFile);
    spb.string(isc_spb_dbname, database);
    spb.tag(isc_spb_verbose);
    spb.intValue(isc_spb_options, isc_spb_res_replace);
    spb.intValue(isc_spb_res_page_size, pageSize);
    spb.intValue(isc_spb_res_buffers, buffers);
    runAction(spbBytes(spb), line);
}

namespace {

// Empty strings are not sent, so a modify carries only the fields that have a value. With
// withNames false, as for a deletion, the name fields are left out altogether.
QByteArray userSpb(unsigned char action, const ServerUser &u, const QString &password, bool withNames)
{
    detail::Xpb spb(IXpbBuilder::SPB_START);
    spb.tag(action);
    spb.string(isc_spb_sec_username, u.userName);
    if (!password.isEmpty())
        spb.string(isc_spb_sec_password, password);
    if (withNames) {
        if (!u.firstName.isEmpty())
            spb.string(isc_spb_sec_firstname, u.firstName);
        if (!u.middleName.isEmpty())
            spb.string(isc_spb_sec_middlename, u.middleName);
        if (!u.lastName.isEmpty())
            spb.string(isc_spb_sec_lastname, u.lastName);
    }
    return QByteArray(reinterpret_cast<const char *>(spb.buffer()), static_cast<qsizetype>(spb.length()));
}

} // namespace

QList<ServerUser> ServiceManager::users()
{
    attach();
    detail::Xpb spb(IXpbBuilder::SPB_START);
    spb.tag(isc_action_svc_display_user);
    // A copy of the block, which start() reads below.
    const QByteArray start(reinterpret_cast<const char *>(spb.buffer()), static_cast<qsizetype>(spb.length()));
    call([&](ThrowStatusWrapper *st) {
        d->svc->start(st, static_cast<unsigned>(start.size()),
                      reinterpret_cast<const unsigned char *>(start.constData()));
    });
    const QByteArray data = query(isc_info_svc_get_users);
    QList<ServerUser> out;
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData());
    const auto *end = p + data.size();
    // Points to the user being filled. A new append may move the list's elements, so it is set
    // again right after each one.
    ServerUser *current = nullptr;
    // Reads a 2-byte length and the text behind the item byte, then moves p on: for "BOB" the
    // length is 3 and p advances by 6.
    auto text = [&](QString &target) {
        const unsigned len = static_cast<unsigned>(p[1]) | static_cast<unsigned>(p[2]) << 8;
        target = QString::fromUtf8(reinterpret_cast<const char *>(p + 3), len);
        p += 3 + len;
    };
    while (p < end) {
        QString dummy;
        switch (*p) {
        case isc_spb_sec_username:
            out.append(ServerUser {});
            current = &out.last();
            text(current->userName);
            break;
        // Without a user name before it, the text goes to dummy, so that p still moves past the
        // item.
        case isc_spb_sec_firstname: text(current ? current->firstName : dummy); break;
        case isc_spb_sec_middlename: text(current ? current->middleName : dummy); break;
        case isc_spb_sec_lastname: text(current ? current->lastName : dummy); break;
        case isc_spb_sec_admin:
            if (current)
                current->admin = (p[1] | p[2] << 8 | p[3] << 16 | p[4] << 24) != 0;
            // One item byte and a 4-byte number; numeric items carry no length.
            p += 5;
            break;
        case isc_spb_sec_userid:
        case isc_spb_sec_groupid: p += 5; break;
        // The size of an unknown item cannot be told, so the users read so far are returned.
        default: p = end; // unknown item: stop
        }
    }
    return out;
}

void ServiceManager::addUser(const ServerUser &user, const QString &password)
{
    runAction(userSpb(isc_action_svc_add_user, user, password, true));
}

void ServiceManager::modifyUser(const ServerUser &user, const QString &password)
{
    runAction(userSpb(isc_action_svc_modify_user, user, password, true));
}

void ServiceManager::deleteUser(const QString &userName)
{
    runAction(userSpb(isc_action_svc_delete_user, ServerUser {userName, {}, {}, {}, false}, QString(), false));
}

} // namespace qz::fb
