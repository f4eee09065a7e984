// Keeps the library non-empty while its first operations are written.
namespace picture {
int PictureLibraryVersion() { return 1; }
}  // namespace picture
