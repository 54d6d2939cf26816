#include "tests/e2e/log/log_socket.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/private_root.h"

namespace e2e_log {

bool LogSocket::open(const std::string& folder) {
  const bool root = geteuid() == 0;
  if (std::system(root ? "unshare -m true 2>/dev/null" : "unshare -rm true 2>/dev/null") != 0) return false;
  mkdir((folder + "/dev").c_str(), 0755);
  socket_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  EXPECT_GE(socket_, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = folder + "/dev/log";
  EXPECT_LT(path.size(), sizeof address.sun_path);
  path.copy(address.sun_path, std::min(path.size(), sizeof address.sun_path - 1));
  EXPECT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Inside the namespace /dev is folder/dev: the socket and the devices a shell needs.
  const std::string devices = "for f in null zero tty urandom; do touch \"" + folder + "/dev/$f\"; mount --bind \"/dev/$f\" \"" +
                              folder + "/dev/$f\"; done\n"
                              "mount --rbind \"" + folder + "/dev\" /dev\n";
  // Anyone but root runs in a private root, where the folders up to the
  // test's are the user's own, as they are root's for root.
  if (!root) {
    wrapper_ = test_support::private_root(folder, devices);
    return true;
  }
  std::string script = folder + "/in-namespace";
  std::ofstream(script) << "#!/bin/sh\nset -e\n" + devices + "exec \"$@\"\n";
  chmod(script.c_str(), 0755);
  wrapper_ = "unshare -m '" + script + "' ";
  return true;
}

LogSocket::~LogSocket() {
  if (socket_ >= 0) close(socket_);
}

std::vector<LogLine> LogSocket::lines() {
  std::vector<LogLine> got;
  char datagram[2048];
  ssize_t n;
  while ((n = recv(socket_, datagram, sizeof datagram, MSG_DONTWAIT)) > 0) {
    std::string text(datagram, static_cast<std::size_t>(n));
    // "<priority>" then a time stamp, the ident, "[pid]: " and the text.
    std::size_t close = text.find('>'), colon = text.find("]: ");
    std::size_t open = colon == std::string::npos ? std::string::npos : text.rfind('[', colon);
    std::size_t blank = open == std::string::npos ? std::string::npos : text.rfind(' ', open);
    EXPECT_TRUE(text[0] == '<' && close != std::string::npos && blank != std::string::npos) << text;
    if (close == std::string::npos || blank == std::string::npos) continue;
    got.push_back({std::stoi(text.substr(1, close - 1)), text.substr(blank + 1, open - blank - 1), text.substr(colon + 3)});
  }
  return got;
}

}  // namespace e2e_log
