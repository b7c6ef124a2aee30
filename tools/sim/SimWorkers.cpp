/*
 * Runs numbered jobs in forked child processes and hands their answers to callbacks in the parent.
 * RunJobs sends a worker one index at a time as a text line; the child, in Serve, computes the
 * answer and writes back the index, a space and one line of JSON. The parent polls the output
 * pipes, puts whole lines together and gives the next index to the worker that has just answered.
 * End of file on a pipe tells it that a worker is gone. Run is the race version: results become
 * JSON in the child and are read back in the parent.
 */
#include "tools/sim/SimWorkers.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Worker {
    pid_t pid = -1;
    int toChild = -1;
    int fromChild = -1;
    long current = -1; // index of the race it plays, -1 when idle
    // Bytes read from the worker that do not make a whole line yet.
    std::string buffer;
};

// Repeats the write until all is out, since a pipe may take only part of the text and a signal may
// interrupt the call.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The child's loop ends when the parent closes the input pipe. It leaves through _exit, so exit
// handlers and static destructors inherited from the parent do not run here.
[[noreturn]] void Serve(size_t count, const SimWorkers::Work& work, const SimWorkers::Lost& lost, int in, int out) {
    FILE* input = ::fdopen(in, "r");
    char line[64];
    while (input && std::fgets(line, sizeof line, input)) {
        const long index = std::strtol(line, nullptr, 10);
        const nlohmann::json answer = index >= 0 && static_cast<size_t>(index) < count
                                          ? work(static_cast<size_t>(index))
                                          : lost(0, "bad job index");
        // dump() without an indent escapes line breaks inside strings, so the newline marks the
        // end of the answer and nothing else.
        if (!WriteAll(out, std::to_string(index) + " " + answer.dump() + "\n")) break;
    }
    ::_exit(0);
}

// Assigns w only on success; after a failure the caller's entry is as it was.
bool Spawn(Worker& w, size_t count, const SimWorkers::Work& work, const SimWorkers::Lost& lost,
           const std::vector<Worker>& all) {
    int down[2], up[2];
    if (::pipe(down) != 0) return false;
    if (::pipe(up) != 0) {
        ::close(down[0]);
        ::close(down[1]);
        return false;
    }
    // Text still buffered at the fork would be copied into the child and could come out twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        for (int fd : {down[0], down[1], up[0], up[1]}) ::close(fd);
        return false;
    }
    if (pid == 0) {
        ::close(down[1]);
        ::close(up[0]);
        // Other workers' pipes must not stay open here, or their EOF never comes.
        for (const Worker& o : all)
            for (int fd : {o.toChild, o.fromChild})
                if (fd >= 0) ::close(fd);
        // Serve does not return, so the child never reaches the parent's code below.
        Serve(count, work, lost, down[0], up[1]);
    }
    ::close(down[0]);
    ::close(up[1]);
    w = Worker{pid, down[1], up[0], -1, {}};
    return true;
}

// The pipes close before the wait: an idle child leaves its loop only at the end of its input, so
// waiting first would hang.
void Retire(Worker& w) {
    if (w.toChild >= 0) ::close(w.toChild);
    if (w.fromChild >= 0) ::close(w.fromChild);
    int status = 0;
    if (w.pid > 0) ::waitpid(w.pid, &status, 0);
    w = Worker{};
}

} // namespace

bool SimWorkers::Run(const std::vector<SimRace::Setup>& races, int jobs, const OnResult& onResult) {
    return RunJobs(
        races.size(), jobs, [&](size_t index) { return SimRace::ToJson(SimRace::Run(races[index])); },
        [&](size_t index, const nlohmann::json& answer) {
            SimRace::Result result;
            try {
                result = SimRace::FromJson(answer);
            } catch (const std::exception& e) {
                result.error = std::string("unreadable worker answer: ") + e.what();
            }
            // An answer that could not be read leaves the level unset, so it is taken from the
            // race that was asked for.
            if (result.level == 0) result.level = races[index].level;
            onResult(index, result);
        },
        [&](size_t index, const std::string& why) {
            SimRace::Result result;
            // The index may come from a damaged answer line, hence the range check.
            result.level = index < races.size() ? races[index].level : 0;
            result.error = why;
            return SimRace::ToJson(result);
        });
}

bool SimWorkers::RunJobs(size_t total, int jobs, const Work& work, const OnAnswer& onAnswer, const Lost& lost) {
    if (total == 0) return true;
    // Writing to a worker that has died must fail with an error instead of killing the parent.
    std::signal(SIGPIPE, SIG_IGN);
    // Between one worker and one per job: 8 jobs for 3 races give 3 workers, and 0 or a negative
    // number gives 1.
    const size_t count = std::min(static_cast<size_t>(std::max(jobs, 1)), total);
    std::vector<Worker> workers(count);
    size_t next = 0, done = 0;
    auto feed = [&](Worker& w) {
        if (next >= total) {
            // Nothing left: closing its input ends the worker.
            if (w.toChild >= 0) ::close(w.toChild);
            w.toChild = -1;
            return;
        }
        // Noted before the write, so that a failed write still leaves the race on record as lost.
        w.current = static_cast<long>(next);
        // A worker that cannot take it has died; its EOF reports the race as lost.
        WriteAll(w.toChild, std::to_string(next++) + "\n");
    };
    for (auto& w : workers) {
        if (!Spawn(w, total, work, lost, workers)) {
            std::fprintf(stderr, "korvel-sim: could not start a worker process: %s\n", std::strerror(errno));
            continue;
        }
        feed(w);
    }
    bool any = false;
    for (auto& w : workers) any = any || w.pid > 0;
    if (!any) return false;

    while (done < total) {
        std::vector<pollfd> fds;
        // Runs parallel to fds. Both are rebuilt on each turn because feeding and respawning
        // change the descriptors; the pointers hold because workers is never resized.
        std::vector<Worker*> owners;
        for (auto& w : workers)
            if (w.fromChild >= 0) {
                fds.push_back({w.fromChild, POLLIN, 0});
                owners.push_back(&w);
            }
        if (fds.empty()) break;
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = *owners[i];
            char buf[4096];
            const ssize_t n = ::read(w.fromChild, buf, sizeof buf);
            if (n > 0) {
                w.buffer.append(buf, static_cast<size_t>(n));
                size_t eol;
                // One read may bring part of an answer or several, so only complete lines are
                // taken and the rest waits.
                while ((eol = w.buffer.find('\n')) != std::string::npos) {
                    const std::string line = w.buffer.substr(0, eol);
                    w.buffer.erase(0, eol + 1);
                    const size_t space = line.find(' ');
                    const size_t index = static_cast<size_t>(std::strtoul(line.c_str(), nullptr, 10));
                    nlohmann::json answer;
                    try {
                        answer = nlohmann::json::parse(line.substr(space + 1));
                    } catch (const std::exception& e) {
                        answer = lost(index, std::string("unreadable worker answer: ") + e.what());
                    }
                    if (index < total) {
                        onAnswer(index, answer);
                        ++done;
                    }
                    // Cleared before feeding: if nothing is left to hand out, the worker's coming
                    // end of file must not count as a lost race.
                    w.current = -1;
                    feed(w);
                }
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            // The worker ended; if it died mid-race, that race is lost and a new worker takes over.
            const long dropped = w.current;
            const pid_t pid = w.pid;
            int status = 0;
            if (w.toChild >= 0) ::close(w.toChild);
            ::close(w.fromChild);
            ::waitpid(pid, &status, 0);
            // Clears the closed descriptors, or the child forked by the next Spawn would close
            // those numbers again.
            w = Worker{};
            if (dropped >= 0) {
                const std::string why = WIFSIGNALED(status) ? "the race crashed its worker (signal " +
                                                                  std::to_string(WTERMSIG(status)) + ")"
                                                            : "the race ended its worker (exit " +
                                                                  std::to_string(WEXITSTATUS(status)) + ")";
                onAnswer(static_cast<size_t>(dropped), lost(static_cast<size_t>(dropped), why));
                ++done;
            }
            // The lost race is not tried again, since next has already moved past it.
            if (next < total && Spawn(w, total, work, lost, workers)) feed(w);
        }
    }
    for (auto& w : workers) Retire(w);
    return true;
}
