// The built skidwave-promo-service: its help lists the fault switches, and it serves on the
// port it is given until it is told to stop.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/web/WebClient.h"

// POSIX leaves this declaration to the program; posix_spawn needs it to hand on the environment.
extern char** environ;

namespace {

TEST(PromoServiceTest, HelpListsTheFaultSwitches) {
  FILE* out = popen(SKIDWAVE_PROMO_SERVICE " --help", "r");
  ASSERT_NE(out, nullptr);
  std::string help;
  std::array<char, 256> buffer;
  while (fgets(buffer.data(), buffer.size(), out)) help += buffer.data();
  // pclose returns the wait status, which is 0 only for a normal exit with code 0.
  EXPECT_EQ(pclose(out), 0);
  for (const char* option : {"--port", "--data", "--fail", "--garbage", "--huge", "--delay"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(PromoServiceTest, ServesOnItsPortUntilStopped) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // The child's standard output becomes the pipe's write end, so the test can read the address it
  // prints.
  posix_spawn_file_actions_adddup2(&files, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&files, pipeFds[0]);
  // argv needs writable characters, so the literals are copied into strings that outlive the
  // spawn. Port 0 asks for any free port.
  std::string program = SKIDWAVE_PROMO_SERVICE, port = "--port", any = "0";
  char* argv[] = {program.data(), port.data(), any.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &files, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&files);
  // With the parent's write end closed, a child that dies early gives fgets an end of file instead
  // of a wait without end.
  close(pipeFds[1]);
  FILE* out = fdopen(pipeFds[0], "r");
  std::array<char, 256> line{};
  ASSERT_NE(fgets(line.data(), line.size(), out), nullptr);
  const std::string text = line.data();
  const std::size_t at = text.find("http://127.0.0.1:");
  ASSERT_NE(at, std::string::npos) << text;
  const std::string base = text.substr(at, text.find('/', at + 7) + 1 - at);

  engine::Engine engine;
  const engine::WebReply reply = engine::Web::GetBlocking(
      base + "prod_Android/registernewappid?AppID=com_DOT_Racing_DOT_games_DOT_Skidwave");
  EXPECT_TRUE(reply.ok()) << reply.error;
  EXPECT_EQ(reply.text, "1");

  // The program has to catch the signal and exit with 0: a death by SIGTERM fails WIFEXITED.
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  fclose(out);
}

}  // namespace
