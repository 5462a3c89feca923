#pragma once

#include <QtCore/QStringList>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// A benchmark's arguments, read before anything runs: "--help" (or "-h") prints its usage and
// ends it with 0; an argument it cannot use (an unknown option, one too many, a number it has
// no run for) prints why and the usage and ends it with 2. A benchmark's own fallbacks stay in
// its code: `number(i, fallback, least)`, `words(i, fallback, allowed)`.
class Arguments
{
public:
    // `usage`: the lines after "usage: ", the first naming the program and its arguments.
    // `most`: how many plain arguments it takes.
    Arguments(int argc, char **argv, const char *usage, int most)
        : m_argc(argc)
        , m_argv(argv)
        , m_usage(usage)
    {
        for (int i = 1; i < argc; ++i)
            if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
                std::printf("usage: %s\n", usage);
                std::exit(0);
            }
        for (int i = 1; i < argc; ++i)
            if (argv[i][0] == '-')
                refuse("unknown option", argv[i]);
        if (argc - 1 > most)
            refuse("one argument too many", argv[most + 1]);
    }

    bool has(int i) const { return i + 1 < m_argc; }
    const char *text(int i, const char *fallback) const { return has(i) ? m_argv[i + 1] : fallback; }

    // The i-th plain argument (from 0) as a whole number of at least `least`; `fallback` when
    // it is not given.
    int number(int i, int fallback, int least) const
    {
        if (!has(i))
            return fallback;
        const char *arg = m_argv[i + 1];
        char *end = nullptr;
        const long value = std::strtol(arg, &end, 10);
        if (end == arg || *end != '\0' || value < least || value > 1000000000) {
            char why[64];
            std::snprintf(why, sizeof why, "not a whole number from %d to 1000000000", least);
            refuse(why, arg);
        }
        return static_cast<int>(value);
    }

    // The i-th plain argument as words from `allowed` (space-separated), at least one;
    // `fallback` when it is not given.
    QStringList words(int i, const QString &fallback, const QStringList &allowed) const
    {
        const QStringList given =
            (has(i) ? QString::fromLocal8Bit(m_argv[i + 1]) : fallback).split(u' ', Qt::SkipEmptyParts);
        // Nothing to run is refused too: a run that measured nothing must not end as one that did.
        if (given.isEmpty())
            refuse("empty: at least one of them", has(i) ? m_argv[i + 1] : "");
        for (const QString &word : given)
            if (!allowed.contains(word))
                refuse(qPrintable(QStringLiteral("not one of: ") + allowed.join(u' ')), m_argv[i + 1]);
        return given;
    }

private:
    [[noreturn]] void refuse(const char *why, const char *arg) const
    {
        std::fprintf(stderr, "%s: %s: %s\nusage: %s\n", m_argv[0], arg, why, m_usage);
        std::exit(2);
    }

    int m_argc;
    char **m_argv;
    const char *m_usage;
};
