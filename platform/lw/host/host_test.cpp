/*
 * Loads test modules from MODULE_DIR and checks several things: the module record checks, server
 * lookup by class and name, activation with each class's local, service lookup, the one-host rule,
 * and the journals of messages and file requests. The probe module reports what it receives
 * through the Info Messages service, which is how the tests see the version and the local.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "lwhost.h"

namespace lwhost {
namespace {

std::string ModulePath(const char* name) { return std::string(MODULE_DIR) + "/" + name; }

TEST(LwModule, ReadsTheModuleRecordAndServerTable) {
  // The probe module's shutdown is expected to set this variable, so it is cleared first and
  // checked once the module has gone out of scope.
  unsetenv("LWPROBE_SHUTDOWN");
  {
    Module module(ModulePath("lwprobe.p"));
    EXPECT_EQ(module.description().syncCode, 0x04121994u);
    EXPECT_EQ(module.startupResult(), 7);
    ASSERT_EQ(module.servers().size(), 5u);
    EXPECT_STREQ(module.servers()[1]->serverClass, "MeshDataEdit");
    EXPECT_STREQ(module.servers()[1]->serverName, "ForgetfulEdit");
    EXPECT_EQ(std::getenv("LWPROBE_SHUTDOWN"), nullptr);
  }
  // Set only after the Module destructor has run the module's shutdown.
  ASSERT_NE(std::getenv("LWPROBE_SHUTDOWN"), nullptr);
}

TEST(LwModule, RefusesWhatIsNotASoundModule) {
  const struct {
    const char* file;
    const char* says;
  } cases[] = {
      {"lwbadsync.p", "sync code 0x19940412"},
      {"lwrefuse.p", "startup refused"},
      {"no-such-module.p", "cannot load"},
  };
  // Each bad module must throw a HostError whose text names the reason; a module that loads counts
  // as a failure.
  for (const auto& c : cases) {
    try {
      Module module(ModulePath(c.file));
      ADD_FAILURE() << c.file << " loaded";
    } catch (const HostError& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
  }
}

TEST(LwModule, FindsServersByClassAndName) {
  Module module(ModulePath("lwprobe.p"));
  EXPECT_STREQ(module.Server("MeshDataEdit", "Probe").serverClass, "MeshDataEdit");
  EXPECT_STREQ(module.Server("", "Careless").serverClass, "CommandSequence");
  // "Probe" exists under two classes, so a lookup without a class is ambiguous and throws.
  EXPECT_THROW(module.Server("", "Probe"), HostError);
  EXPECT_THROW(module.Server("CommandSequence", "Nothing"), HostError);
}

TEST(LwHost, ActivatesWithTheVersionAndTheClassesLocal) {
  Module module(ModulePath("lwprobe.p"));
  Host host;
  EXPECT_EQ(host.Activate(module, "CommandSequence", "Probe", 3), ActivateDone);
  EXPECT_EQ(host.Activate(module, "MeshDataEdit", "Probe", 0), ActivateDone);
  ASSERT_EQ(host.messages.size(), 2u);
  // The probe echoes the version it was given and whether its local was set.
  EXPECT_EQ(host.messages[0].line1, "version 3");
  EXPECT_EQ(host.messages[0].line2, "local");
  EXPECT_EQ(host.messages[1].line1, "version 0");
  ASSERT_EQ(host.lookups.size(), 2u);
  EXPECT_EQ(host.lookups[0].name, "Info Messages");
  EXPECT_EQ(host.lookups[0].mode, 0);
  EXPECT_TRUE(host.problems.empty());
  // This throws whether the server lookup fails first or LocalFor refuses the class.
  EXPECT_THROW(host.Activate(module, "ObjectLoader", "Unhosted", 1), HostError);
}

TEST(LwHost, MissingServicesAreNotFound) {
  Script script;
  // Listing a name here makes Service answer null for it, and the probe then returns
  // ActivateMissingService.
  script.missingServices = {"Info Messages"};
  Module module(ModulePath("lwprobe.p"));
  Host host(script);
  EXPECT_EQ(host.Activate(module, "CommandSequence", "Probe", 1), ActivateMissingService);
  EXPECT_EQ(host.Service("Info Messages"), nullptr);
  EXPECT_NE(host.Service("LWM: Dynamic Request"), nullptr);
  EXPECT_EQ(host.Service("No Such Service"), nullptr);
}

TEST(LwHost, FlagsWhatAModuleLeavesOpenOrMustNotCall) {
  Module module(ModulePath("lwprobe.p"));
  Host host;
  // An empty class works here because these names are unique in the module.
  host.Activate(module, "", "ForgetfulEdit", 1);
  host.Activate(module, "", "Careless", 1);
  // Problems are listed in the order found: the unended edit from the first activation, then the
  // bad slot call and the open panel from the second.
  ASSERT_EQ(host.problems.size(), 3u);
  EXPECT_EQ(host.problems[0], "a mesh edit was started and not ended");
  EXPECT_EQ(host.problems[1], "the module called slot 2 of \"LWM: State Query\"");
  EXPECT_EQ(host.problems[2], "the panel \"Left open\" was not destroyed");
  EXPECT_EQ(host.mesh.points.size(), 1u);
}

TEST(LwHost, OnlyOneHostAtATime) {
  Host host;
  // The temporary's constructor throws before it sets current, so the first host stays current.
  EXPECT_THROW(Host(), HostError);
  EXPECT_EQ(&Host::Current(), &host);
}

TEST(LwHost, MessagesAreJournaled) {
  Host host;
  // Called directly, as a module would call it, with no activation around it.
  auto messages = static_cast<MessageTable*>(Host::Lookup("Info Messages", 0));
  messages->ShowError("Bad global!", nullptr);
  messages->ShowInfo("Area:  6 square meters", "Volume:  1 cubic meters");
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_TRUE(host.messages[0].error);
  EXPECT_FALSE(host.messages[0].line2.has_value());
  EXPECT_FALSE(host.messages[1].error);
  EXPECT_EQ(host.messages[1].line2, "Volume:  1 cubic meters");
}

TEST(LwHost, FileRequestsAreAnsweredFromTheScript) {
  Script script;
  // Answers are used one per request, in order: the second says no, and the third is too long for
  // an 8-byte buffer.
  script.files = {{true, "/tmp/motions/path.mot"}, {false, ""}, {true, "/a/very/long/name.mot"}};
  Host host(script);
  auto request = reinterpret_cast<RequestFileName>(Host::Lookup("File Request", 0));
  char name[256] = "*.mot", folder[256] = "\\lw\\motions", full[256] = "";
  // A yes answer is split into name and folder, all three buffers are written, and the request
  // returns 1.
  EXPECT_EQ(request("Convert Motion File", name, folder, full, 255), 1);
  EXPECT_STREQ(name, "path.mot");
  EXPECT_STREQ(folder, "/tmp/motions");
  EXPECT_STREQ(full, "/tmp/motions/path.mot");
  // A refusal returns 0 and leaves the buffers as they were.
  EXPECT_EQ(request("Again", name, folder, full, 255), 0);
  EXPECT_STREQ(full, "/tmp/motions/path.mot");
  char small[8] = "";
  EXPECT_EQ(request("Too long", small, small, small, sizeof small), 0);
  // Once the script's answers are used up, the request is refused and flagged.
  EXPECT_EQ(request("Unanswered", name, folder, full, 255), 0);
  // Every request is journaled, refused ones included, with its buffers as they were given.
  ASSERT_EQ(host.fileRequests.size(), 4u);
  EXPECT_EQ(host.fileRequests[0].fileName, "*.mot");
  EXPECT_EQ(host.fileRequests[0].directory, "\\lw\\motions");
  EXPECT_EQ(host.fileRequests[0].bufferLength, 255);
  ASSERT_EQ(host.problems.size(), 2u);
  EXPECT_NE(host.problems[0].find("does not fit"), std::string::npos);
  EXPECT_EQ(host.problems[1], "the file request \"Unanswered\" was not answered");
}

}  // namespace
}  // namespace lwhost
