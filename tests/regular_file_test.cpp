// Opening a file that must be a regular one: OpenRegularFile.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/file_stream.h"
#include "test_support.h"

namespace vennick {
namespace {

// The open does not wait, but what it hands on reads as any descriptor does: a read never
// fails with EAGAIN for want of data that is on its way.
TEST(OpenRegularFile, HandsOnABlockingDescriptor) {
  test::WorkFolder folder;
  test::WriteBytes("files/a.txt", "010211013\r\n");
  int error = -1;
  std::string why = "untouched";
  int fd = OpenRegularFile("files/a.txt", error, why);
  ASSERT_GE(fd, 0) << why;
  EXPECT_EQ(error, 0);
  EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  char bytes[16] = {};
  EXPECT_EQ(read(fd, bytes, sizeof bytes), 11);
  EXPECT_EQ(std::string(bytes), "010211013\r\n");
  close(fd);
}

}  // namespace
}  // namespace vennick
