// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jet/loader/Sandbox.h"

#include "jet/loader/Sanitizers.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <glib.h>
#include <initializer_list>
#include <linux/futex.h>
#include <memory>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace jet {

#ifndef PLATEWISE_ADDRESS_SANITIZER
namespace {

struct FilterReleaser
{
    void operator()(void* filter) const { seccomp_release(filter); }
};

scmp_arg_cmp argumentIs(unsigned index, scmp_datum_t value)
{
    return scmp_arg_cmp{index, SCMP_CMP_EQ, value, 0};
}

scmp_arg_cmp maskedArgumentIs(unsigned index, scmp_datum_t mask, scmp_datum_t value)
{
    return scmp_arg_cmp{index, SCMP_CMP_MASKED_EQ, mask, value};
}

// File descriptors are ints; the kernel looks at the low 32 bits of the register only.
scmp_arg_cmp descriptorIs(unsigned index, int fd)
{
    return maskedArgumentIs(index, 0xFFFFFFFFu, static_cast<scmp_datum_t>(fd));
}

GLogWriterOutput writeMessageOnly(GLogLevelFlags, const GLogField* fields, gsize count, gpointer)
{
    for (gsize i = 0; i < count; ++i) {
        if (std::strcmp(fields[i].key, "MESSAGE") != 0)
            continue;
        const auto* text = static_cast<const char*>(fields[i].value);
        const size_t length =
            fields[i].length < 0 ? std::strlen(text) : static_cast<size_t>(fields[i].length);
        if (::write(STDERR_FILENO, text, length) < 0 || ::write(STDERR_FILENO, "\n", 1) < 0)
            break;
    }
    return G_LOG_WRITER_HANDLED;
}

bool installFilter(int fileDescriptor)
{
    std::unique_ptr<void, FilterReleaser> filter(seccomp_init(SCMP_ACT_KILL_PROCESS));
    if (!filter)
        return false;
    const auto allow = [&filter](int call, std::initializer_list<scmp_arg_cmp> conditions) {
        return seccomp_rule_add_array(filter.get(), SCMP_ACT_ALLOW, call,
                                      static_cast<unsigned>(conditions.size()), conditions.begin()) == 0;
    };
    const scmp_arg_cmp onFile = descriptorIs(0, fileDescriptor);
    const bool added =
        // libmdb reads pages through a stream that reads the inherited file by position; it neither
        // moves nor asks the file's offset, and the file's size was taken before.
        allow(SCMP_SYS(pread64), {onFile}) &&
        // The table stream, and libmdb's warnings.
        allow(SCMP_SYS(write), {descriptorIs(0, STDOUT_FILENO)}) &&
        allow(SCMP_SYS(write), {descriptorIs(0, STDERR_FILENO)}) &&
        // The allocator: the heap, and anonymous mappings that can never be executable.
        allow(SCMP_SYS(brk), {}) &&
        allow(SCMP_SYS(mmap),
              {maskedArgumentIs(2, PROT_EXEC, 0), maskedArgumentIs(3, MAP_ANONYMOUS, MAP_ANONYMOUS)}) &&
        allow(SCMP_SYS(munmap), {}) && allow(SCMP_SYS(mremap), {}) && allow(SCMP_SYS(madvise), {}) &&
        // Run-once initialisation in glibc and Qt wakes waiters even when there are none.
        allow(SCMP_SYS(futex), {argumentIs(1, FUTEX_WAKE_PRIVATE)}) &&
        // abort(), which glib and Qt call when an allocation fails, raises SIGABRT at this process only.
        allow(SCMP_SYS(rt_sigprocmask), {}) && allow(SCMP_SYS(getpid), {}) && allow(SCMP_SYS(gettid), {}) &&
        allow(SCMP_SYS(tgkill),
              {argumentIs(0, static_cast<scmp_datum_t>(::getpid())), argumentIs(2, SIGABRT)}) &&
        // mdb_close and the converters let go of their descriptors on the way out.
        allow(SCMP_SYS(close), {}) && allow(SCMP_SYS(exit), {}) && allow(SCMP_SYS(exit_group), {});
    return added && seccomp_load(filter.get()) == 0;
}

} // namespace
#endif

bool enterSandbox(int fileDescriptor, const CodePage& codePage)
{
#ifdef PLATEWISE_ADDRESS_SANITIZER
    // The sanitizer runtime opens /proc files, starts threads and a symbolizer when it reports; the
    // sanitizer build runs without the filter, as it runs without the address-space limit.
    (void)fileDescriptor;
    (void)codePage;
    return true;
#else
    // A converter may load its tables on first use, which can open files: decode once now.
    codePage.decode(QByteArrayView("A\xb0\xa1"));
    // glib's own message writer looks up the journal, the terminal, the time zone and the charset
    // before it prints (when an allocation fails, say): print the bare message instead.
    g_log_set_writer_func(writeMessageOnly, nullptr, nullptr);
    // libmdb prints some diagnostics with printf; stdio would fstat standard output to size its buffer.
    static char stdoutBuffer[BUFSIZ];
    std::setvbuf(stdout, stdoutBuffer, _IOFBF, sizeof stdoutBuffer);
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || !installFilter(fileDescriptor))
        return false;
#ifdef PLATEWISE_SANDBOX_PROBE
    // The test-only build of the helper checks that the filter holds: this call must kill it.
    ::close(::open("/etc/hostname", O_RDONLY));
#endif
    return true;
#endif
}

} // namespace jet
