/*
 * Writes small Python programs to temporary folders, runs them as child processes and passes their
 * results back to C++ tests. A test makes the certificates first, then gives their paths and its
 * own values to a server script. The script gets a port from the system and prints it, and Iniciar
 * returns once that line has been read. The SMTP and HTTPS scripts leave what they receive as
 * numbered files in a folder the test names, so the test checks files on disk. Scripts read their
 * arguments by position, so the caller's list must keep the order the script unpacks.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Real servers on 127.0.0.1 for the sending tests, started with Debian's /usr/bin/python3 on a
// free port: SMTP with STARTTLS and a login (aiosmtpd), HTTPS uploads (http.server with ssl)
// and a server that accepts and never answers. The certificates come from a test CA made with
// the openssl command.

inline bool Ejecutar(const QString &programa, const QStringList &argumentos, const QString &carpeta)
{
    QProcess p;
    p.setWorkingDirectory(carpeta);
    // Merged so that the text a tool writes to stderr is also in the readAll shown when the
    // command fails.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    // A false waitForFinished covers a program that could not be started as well as one still
    // running after 60 seconds. The failure is recorded here, so a caller only has to stop on
    // false.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString() << ": " << p.readAll().toStdString();
        return false;
    }
    return true;
}

// A CA and a server certificate for 127.0.0.1 and localhost, signed by it.
struct CertificadosPrueba
{
    // Removed with its contents when the struct is destroyed, so the paths given out below hold
    // only while this object lives.
    QTemporaryDir carpeta;
    QString ca() const { return carpeta.filePath(QStringLiteral("ca.pem")); }
    QString cert() const { return carpeta.filePath(QStringLiteral("servidor.pem")); }
    QString clave() const { return carpeta.filePath(QStringLiteral("servidor.key")); }

    // Runs three commands that depend on each other: the CA with its key, the server's key and
    // request, and the request signed by that CA. The && chain stops at the first that fails, and
    // its output is already in the test log.
    bool Crear()
    {
        const QString d = carpeta.path();
        QFile ext(carpeta.filePath(QStringLiteral("ext.cnf")));
        if (!ext.open(QIODevice::WriteOnly))
            return false;
        // A client that connects to an IP address looks for it among the certificate's alternative
        // names, so the address goes in as an IP entry and not only in the subject.
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n");
        // Closing flushes the text to disk; the third openssl command reads it from another
        // process.
        ext.close();
        const QString o = QStringLiteral("openssl");
        // The file names are relative because Ejecutar sets the working folder to d.
        return Ejecutar(o,
                   {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out",
                       "ca.pem", "-days", "2", "-subj", "/CN=CA de prueba"},
                   d)
            && Ejecutar(o,
                {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "servidor.key", "-out",
                    "servidor.csr", "-subj", "/CN=127.0.0.1"},
                d)
            && Ejecutar(o,
                {"x509", "-req", "-in", "servidor.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                    "-CAcreateserial", "-out", "servidor.pem", "-days", "2", "-extfile", "ext.cnf"},
                d);
    }
};

// A python server started from a script; it prints its port on its first line and ends when
// the test ends.
class ServidorPython
{
public:
    ServidorPython() = default;
    ~ServidorPython()
    {
        // The server scripts loop for ever, so waiting alone would not end them. The wait after
        // kill lets the process go before its script folder is removed.
        if (proceso_.state() != QProcess::NotRunning) {
            proceso_.kill();
            proceso_.waitForFinished(5000);
        }
    }
    // Returns true once the server has printed a usable port. The script path goes first on the
    // command line, so argumentos[0] is sys.argv[1] in the script.
    bool Iniciar(const QByteArray &script, const QStringList &argumentos)
    {
        QFile f(carpeta_.filePath(QStringLiteral("servidor.py")));
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(script);
        f.close();
        // Kept apart so that a Python warning on stderr cannot be taken for the port line, and so
        // that a traceback can be shown by itself.
        proceso_.setProcessChannelMode(QProcess::SeparateChannels);
        proceso_.start(QStringLiteral("/usr/bin/python3"), QStringList{f.fileName()} + argumentos);
        if (!proceso_.waitForStarted(10000))
            return false;
        // Output may arrive in pieces, so it waits for a whole line. The 20 seconds apply to each
        // wait, and a script that dies ends the loop too, because the wait then returns false.
        while (!proceso_.canReadLine()) {
            if (!proceso_.waitForReadyRead(20000)) {
                ADD_FAILURE() << "el servidor no arrancó: "
                              << proceso_.readAllStandardError().toStdString();
                return false;
            }
        }
        // toInt gives 0 for text that is no number, which the next line turns into a failure.
        puerto_ = proceso_.readLine().trimmed().toInt();
        return puerto_ > 0;
    }
    int Puerto() const { return puerto_; }

private:
    // Declared before proceso_ and therefore destroyed after it.
    QTemporaryDir carpeta_;
    QProcess proceso_;
    int puerto_ = 0;
};

// Takes folder, certificate, key, user and password. An accepted message is stored as a pair
// numbered by the .eml files already there: the first is 000.env (sender, then a recipient a line)
// and 000.eml (the raw bytes), the second 001. A recipient starting with "rechazado" gets a 550,
// and content with "rechazar" in any case a 554 and no files. The port is printed after c.start(),
// so a client that knows it finds the server listening.
inline const QByteArray ScriptSmtp = R"PY(
import asyncio, os, socket, ssl, sys, time
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword
carpeta, cert, key, usuario, clave = sys.argv[1:6]
class Manejador:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith('rechazado'):
            return '550 5.1.1 Destinatario desconocido'
        envelope.rcpt_tos.append(address)
        return '250 OK'
    async def handle_DATA(self, server, session, envelope):
        if b'rechazar' in envelope.original_content.lower():
            return '554 5.6.0 Mensaje rechazado por el servidor'
        n = len([f for f in os.listdir(carpeta) if f.endswith('.eml')])
        with open(os.path.join(carpeta, '%03d.env' % n), 'w') as f:
            f.write(envelope.mail_from + '\n' + '\n'.join(envelope.rcpt_tos))
        with open(os.path.join(carpeta, '%03d.eml' % n), 'wb') as f:
            f.write(envelope.original_content)
        return '250 Mensaje aceptado'
def autenticar(server, session, envelope, mechanism, auth_data):
    if isinstance(auth_data, LoginPassword) and auth_data.login.decode() == usuario \
            and auth_data.password.decode() == clave:
        return AuthResult(success=True)
    return AuthResult(success=False, handled=False)
s = socket.socket(); s.bind(('127.0.0.1', 0)); puerto = s.getsockname()[1]; s.close()
ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
ctx.load_cert_chain(cert, key)
c = Controller(Manejador(), hostname='127.0.0.1', port=puerto, tls_context=ctx,
               require_starttls=True, authenticator=autenticar, auth_required=True)
c.start()
print(puerto, flush=True)
while True:
    time.sleep(3600)
)PY";

// Takes folder, certificate, key and the status to answer to each POST. The body and a JSON file
// with path, query and two headers are written before the answer goes out, so an error status
// leaves a record as well: the first request gives 000.body and 000.json.
inline const QByteArray ScriptHttps = R"PY(
import http.server, json, os, ssl, sys, urllib.parse
carpeta, cert, key, estado = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
class Manejador(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        cuerpo = self.rfile.read(int(self.headers.get('Content-Length', 0)))
        n = len([f for f in os.listdir(carpeta) if f.endswith('.body')])
        with open(os.path.join(carpeta, '%03d.body' % n), 'wb') as f:
            f.write(cuerpo)
        url = urllib.parse.urlparse(self.path)
        with open(os.path.join(carpeta, '%03d.json' % n), 'w') as f:
            json.dump({'ruta': url.path, 'consulta': url.query,
                       'ruta_destino': urllib.parse.parse_qs(url.query).get('ruta_destino', [''])[0],
                       'tipo': self.headers.get('Content-Type'),
                       'cache': self.headers.get('Cache-Control')}, f)
        self.send_response(estado)
        self.end_headers()
        self.wfile.write(b'respuesta del servidor')
    def log_message(self, *a):
        pass
s = http.server.HTTPServer(('127.0.0.1', 0), Manejador)
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(cert, key)
s.socket = ctx.wrap_socket(s.socket, server_side=True)
print(s.server_address[1], flush=True)
s.serve_forever()
)PY";

// Accepts connections and never says a word.
inline const QByteArray ScriptMudo = R"PY(
import socket, time
s = socket.socket(); s.bind(('127.0.0.1', 0)); s.listen(5)
print(s.getsockname()[1], flush=True)
conexiones = []
while True:
    c, _ = s.accept(); conexiones.append(c)
)PY";

// A received message read with Python's email parser: headers decoded, bodies, attachments
// (name and base16 of the bytes) and the addresses of the HTML body's links.
inline const QByteArray ScriptLeerCorreo = R"PY(
import email, email.policy, html.parser, json, sys
m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.default)
r = {'from': str(m['From']), 'reply_to': str(m['Reply-To']), 'to': str(m['To']),
     'subject': str(m['Subject']),
     'texto': '', 'html': '', 'adjuntos': [], 'enlaces': []}
class Enlaces(html.parser.HTMLParser):
    def handle_starttag(self, etiqueta, atributos):
        if etiqueta == 'a':
            r['enlaces'].append(dict(atributos).get('href'))
for p in m.walk():
    if p.is_multipart():
        continue
    if p.get_filename():
        r['adjuntos'].append([p.get_filename(), p.get_payload(decode=True).hex()])
    elif p.get_content_type() == 'text/plain':
        r['texto'] = p.get_content()
    elif p.get_content_type() == 'text/html':
        r['html'] = p.get_content()
Enlaces().feed(r['html'])
print(json.dumps(r))
)PY";

// Returns an empty object when the script cannot be written or Python fails, since empty or broken
// output parses to a null document. Callers then see missing keys rather than an error.
inline QJsonObject LeerCorreo(const QString &eml)
{
    QTemporaryDir d;
    QFile f(d.filePath(QStringLiteral("leer.py")));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(ScriptLeerCorreo);
    f.close();
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {f.fileName(), eml});
    p.waitForFinished(30000);
    // Only stdout is parsed, so a traceback on stderr does not mix with the JSON.
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}
