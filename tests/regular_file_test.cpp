// Opening a file that must be a regular one: OpenRegularFile.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/file_stream.h"
#include "test_support.h"

namespace vennick {
namespace {

// The open does not wait, but what it hands on reads as any stream does: a read never
// fails with EAGAIN for want of data that is on its way.
TEST(OpenRegularFile, HandsOnABlockingStream) {
  test::WorkFolder folder;
  test::WriteBytes("files/a.txt", "010211013\r\n");
  int error = -1;
  std::string why = "untouched";
  std::FILE* file = OpenRegularFile("files/a.txt", error, why);
  ASSERT_NE(file, nullptr) << why;
  EXPECT_EQ(error, 0);
  EXPECT_EQ(fcntl(fileno(file), F_GETFL) & O_NONBLOCK, 0);
  char bytes[16] = {};
  EXPECT_EQ(read(fileno(file), bytes, sizeof bytes), 11);
  EXPECT_EQ(std::string(bytes), "010211013\r\n");
  std::fclose(file);
}

}  // namespace
}  // namespace vennick
