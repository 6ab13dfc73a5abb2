#!/usr/bin/env bash
# Creates a Wine prefix that maps no drive letter to the host's root.
# Usage: wineprefix.sh PREFIX_DIR LETTER=DIR [LETTER=DIR ...] [unc/SERVER/SHARE=DIR ...]
# (a unc/SERVER/SHARE map makes DIR the share \\SERVER\SHARE of the prefix)
set -euo pipefail
mkdir -p "$1"; prefix=$(realpath "$1"); shift
export WINEPREFIX=$prefix WINEDEBUG=-all
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1 || true
  # A crashing program must end, not wait behind a crash dialog.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 1 /f >/dev/null 2>&1 || true
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d '' /f >/dev/null 2>&1 || true
  wineserver -w || true
fi
# Wine's own fonts (scripts/deps.sh installs fonts-wine): Debian's Wine does not find them where
# the package puts them, and without Tahoma and Marlett it draws the windows' text in another
# face and the caption buttons as letters. Bitmap-only faces are left out: Wine uses none of
# them from here, and its bitmap MS Sans Serif would take no link to the CJK font below, so that
# names in CJK script would show as boxes in it; Tahoma, linked, stands in for it.
fonts=$prefix/drive_c/windows/Fonts
wine_fonts=/usr/share/wine/fonts
for font in tahoma.ttf tahomabd.ttf marlett.ttf symbol.ttf webdings.ttf wingding.ttf; do
  if [ -f "$wine_fonts/$font" ]; then
    [ -f "$fonts/$font" ] || cp "$wine_fonts/$font" "$fonts/"
  else
    echo "wineprefix: $wine_fonts/$font is missing (scripts/deps.sh installs fonts-wine)" >&2
  fi
done
# Letters Tahoma lacks (Chinese, Japanese, Korean, and Greek in Wine's Tahoma): as a Windows
# system does, the windows' fonts (and the message boxes') link to a font that has them,
# WenQuanYi Micro Hei from scripts/deps.sh; without it they show as boxes. Wine writes its own
# links for Tahoma when a program starts under another ANSI code page than the last one did
# (another LANG), before the program runs: the links are written on every call, by a program
# started under the caller's LANG, so that they stand for the programs started under it.
cjk_font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
if [ -f "$cjk_font" ]; then
  [ -f "$fonts/wqy-microhei.ttc" ] || cp "$cjk_font" "$fonts/"
  link=$(printf 'wqy-microhei.ttc,WenQuanYi Micro Hei' | od -An -tx1 -v | tr -s ' \n' ',' | sed 's/^,//; s/,$//'),00,00
  {
    echo 'REGEDIT4'
    echo
    echo '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]'
    for face in "MS Sans Serif" "Microsoft Sans Serif" "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2"; do
      echo "\"$face\"=hex(7):$link"
    done
    echo
    echo '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]'
    echo '"MS Sans Serif"="Tahoma"'
  } > "$prefix/drive_c/windows/temp/pellmaris-fonts.reg"
  wine reg import 'C:\windows\temp\pellmaris-fonts.reg' >/dev/null 2>&1 || true
  rm -f "$prefix/drive_c/windows/temp/pellmaris-fonts.reg"
  wineserver -w || true
  grep -qF '"Tahoma"=str(7):"wqy-microhei.ttc,WenQuanYi Micro Hei\0"' "$prefix/system.reg" ||
    echo "wineprefix: Tahoma's link to the CJK font did not take: CJK names will show as boxes" >&2
else
  echo "wineprefix: $cjk_font is missing (scripts/deps.sh installs it): CJK names will show as boxes" >&2
fi
# Wine links the profile's shell folders (Desktop, Documents, Downloads, Music, Pictures,
# Videos, Templates) to the host user's home: every link that leads out of the prefix
# becomes a plain folder, so nothing in the prefix reaches the host's files.
find "$prefix/drive_c" -type l -print0 | while IFS= read -r -d '' link; do
  target=$(realpath -m "$link")
  case "$target" in "$prefix"/*) ;; *) rm -f "$link"; mkdir -p "$link" ;; esac
done
dev=$prefix/dosdevices
for link in "$dev"/*; do
  name=$(basename "$link")
  case "$name" in c:|com*|lpt*) ;; unc) rm -rf "$link" ;; *) rm -f "$link" ;; esac
done
for map in "$@"; do
  letter=${map%%=*}; dir=${map#*=}
  mkdir -p "$dir"
  case "$letter" in
    unc/*/*) mkdir -p "$dev/$(dirname "$letter")"; ln -sfn "$(realpath "$dir")" "$dev/$letter" ;;
    *) ln -sfn "$(realpath "$dir")" "$dev/$letter:" ;;
  esac
done
