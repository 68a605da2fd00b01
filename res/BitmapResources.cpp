// The bitmaps are compiled into this library by the Qt resource system (see CMakeLists.txt);
// a program reaches them as ":/bitmaps/NNN.png", and those drawn in a translation as
// ":/bitmaps/CODE/NNN.png".
void VeldoBitmapResourcesLinked() {}
