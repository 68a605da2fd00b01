// The bitmaps are compiled into this library by the Qt resource system (see CMakeLists.txt);
// a program reaches them as ":/bitmaps/NNN.png".
void VeldoBitmapResourcesLinked() {}
