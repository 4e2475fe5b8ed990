#pragma once

#include <grp.h>
#include <unistd.h>

#include <vector>

// Runs a block with the real and effective user of an unprivileged account
// (nobody, group nogroup), so that file permissions apply also when the tests
// run as root; the saved user stays root, so the block can come back. The
// account may be given further groups, as a user is a member of "staff".
// Without root, nothing changes; ok() tells whether permissions apply.
class Unprivileged
{
public:
    static constexpr uid_t User = 65534;
    static constexpr gid_t Group = 65534;

    explicit Unprivileged(std::vector<gid_t> groups = {})
    {
        if (geteuid() != 0)
            return;
        groups.push_back(Group);
        m_dropped = setgroups(groups.size(), groups.data()) == 0
            && setresgid(Group, Group, 0) == 0 && setresuid(User, User, 0) == 0;
    }
    ~Unprivileged()
    {
        if (m_dropped) {
            setresuid(0, 0, 0);
            setresgid(0, 0, 0);
            setgroups(0, nullptr);
        }
    }
    Unprivileged(const Unprivileged &) = delete;
    Unprivileged &operator=(const Unprivileged &) = delete;

    bool ok() const { return geteuid() != 0; }

private:
    bool m_dropped = false;
};
