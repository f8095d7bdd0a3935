// icon_to_png: writes a picture as PNG, for the icon theme of the desktop.
//
//   icon_to_png <input> <output.png>

#include <QImage>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_to_png <input> <output.png>\n");
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "icon_to_png: cannot read %s\n", argv[1]);
        return 1;
    }
    if (!picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "icon_to_png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
