#pragma once

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The outcomes of tasks run in order in a child process, where each task may take ten
// seconds of processor time, thousands of times what any task of these tests needs. A task
// that does not end (as the evaluator's rewriting does, should it lose one of its bounds)
// ends the child there, and the test fails on that task instead of running into ctest's
// time-out. Processor time, not time on the clock: a loaded machine does not bring the limit
// closer.
struct SalidasAcotadas
{
    std::vector<QString> resultados; // those of the tasks that ended, in order
    std::string falla; // empty when every task ended
};

// Runs tarea(0) … tarea(cantidad - 1); nombre(i) names task i in the failure.
inline SalidasAcotadas EjecutarAcotado(std::size_t cantidad,
    const std::function<QString(std::size_t)> &tarea,
    const std::function<std::string(std::size_t)> &nombre)
{
    int tubo[2];
    if (pipe(tubo) != 0)
        return {{}, "no se pudo crear el tubo"};
    const pid_t hijo = fork();
    if (hijo < 0) {
        close(tubo[0]);
        close(tubo[1]);
        return {{}, "no se pudo crear el proceso"};
    }
    if (hijo == 0) {
        close(tubo[0]);
        std::signal(SIGPROF, SIG_DFL);
        auto escribir = [&](const char *datos, size_t largo) {
            while (largo > 0) {
                const ssize_t n = write(tubo[1], datos, largo);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    _exit(2);
                datos += n;
                largo -= size_t(n);
            }
        };
        for (std::size_t i = 0; i < cantidad; ++i) {
            itimerval tope{};
            tope.it_value.tv_sec = 10;
            setitimer(ITIMER_PROF, &tope, nullptr);
            const QByteArray r = tarea(i).toUtf8();
            const itimerval ninguno{};
            setitimer(ITIMER_PROF, &ninguno, nullptr);
            const std::uint32_t largo = std::uint32_t(r.size());
            escribir(reinterpret_cast<const char *>(&largo), sizeof largo);
            escribir(r.constData(), size_t(r.size()));
        }
        _exit(0);
    }
    close(tubo[1]);
    QByteArray leido;
    char bloque[65536];
    for (;;) {
        const ssize_t n = read(tubo[0], bloque, sizeof bloque);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        leido.append(bloque, qsizetype(n));
    }
    close(tubo[0]);
    int estado = 0;
    while (waitpid(hijo, &estado, 0) < 0 && errno == EINTR) { }
    SalidasAcotadas e;
    qsizetype p = 0;
    std::uint32_t largo = 0;
    while (p + qsizetype(sizeof largo) <= leido.size()) {
        std::memcpy(&largo, leido.constData() + p, sizeof largo);
        p += qsizetype(sizeof largo);
        if (p + qsizetype(largo) > leido.size())
            break;
        e.resultados.push_back(QString::fromUtf8(leido.mid(p, qsizetype(largo))));
        p += qsizetype(largo);
    }
    const size_t hechos = e.resultados.size();
    if (WIFSIGNALED(estado) && hechos < cantidad)
        e.falla = "no terminó (señal " + std::to_string(WTERMSIG(estado)) + "): " + nombre(hechos);
    else if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0 || hechos != cantidad)
        e.falla = "el proceso de prueba terminó con el estado " + std::to_string(estado);
    return e;
}
