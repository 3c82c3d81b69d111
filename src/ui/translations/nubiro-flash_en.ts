<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja">
<context>
    <name>AppTitle</name>
    <message>
        <source>ヌビロ式フラッシュ</source>
        <translation>Nubiro Flash</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>不明なオプションです: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>開けるファイルは一つだけです。</source>
        <translation>only one file can be opened.</translation>
    </message>
    <message>
        <source>使い方: nubiro-flash [オプション] [編集ファイル]
ヌビロ式フラッシュを起動し、編集ファイル (.nfla) があれば開きます。

  -h, --help    この説明を表示して終了します
  --version     名前とバージョンを表示して終了します
  --            これより後をオプションではなくファイル名として読みます
</source>
        <translation>Usage: nubiro-flash [OPTION]... [EDIT-FILE]
Starts Nubiro Flash and opens the edit file (.nfla), if one is named.

  -h, --help    print this help and end
  --version     print the name and version and end
  --            read what follows as file names, not options
</translation>
    </message>
</context>
<context>
    <name>DrawingHistory</name>
    <message>
        <source>自由線</source>
        <translation>Freehand</translation>
    </message>
    <message>
        <source>直線</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
</context>
<context>
    <name>DrawingName</name>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
</context>
<context>
    <name>FileFailureText</name>
    <message>
        <source>開けません</source>
        <translation>cannot be opened</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>it is not an ordinary file</translation>
    </message>
    <message>
        <source>読み込めません</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <source>大きすぎます</source>
        <translation>it is too large</translation>
    </message>
    <message>
        <source>編集ファイルの形式（gzip）ではありません</source>
        <translation>it is not in the edit file format (gzip)</translation>
    </message>
    <message>
        <source>圧縮データが途中で切れています</source>
        <translation>the compressed data ends too early</translation>
    </message>
    <message>
        <source>圧縮データが壊れています</source>
        <translation>the compressed data is damaged</translation>
    </message>
    <message>
        <source>復元に要る記録がありません</source>
        <translation>the note needed to restore it is missing</translation>
    </message>
    <message>
        <source>シンボリックリンクをたどれません</source>
        <translation>the symbolic link cannot be followed</translation>
    </message>
    <message>
        <source>ファイルを調べられません</source>
        <translation>the file cannot be looked at</translation>
    </message>
    <message>
        <source>フォルダです</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>読み取り専用のファイルです</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>名前付きパイプから読み出すプログラムがありません</source>
        <translation>no program reads from the named pipe</translation>
    </message>
    <message>
        <source>同じフォルダにファイルを作れません</source>
        <translation>no file can be created in its folder</translation>
    </message>
    <message>
        <source>書き込めません</source>
        <translation>cannot be written</translation>
    </message>
    <message>
        <source>ディスクへの書き出しを終えられません</source>
        <translation>cannot be flushed to the disk</translation>
    </message>
    <message>
        <source>元のファイルと置き換えられません</source>
        <translation>cannot take the place of the old file</translation>
    </message>
    <message>
        <source>置き換えましたが、フォルダの記録をディスクに書き出せません</source>
        <translation>replaced, but the folder cannot be flushed to the disk</translation>
    </message>
    <message>
        <source>圧縮の処理ができませんでした</source>
        <translation>the compression failed</translation>
    </message>
    <message>
        <source>画像を作れませんでした</source>
        <translation>the picture could not be made</translation>
    </message>
    <message>
        <source>フラッシュ画像として読めません</source>
        <translation>it cannot be read as a Flash movie</translation>
    </message>
    <message>
        <source>複雑すぎて表示できません</source>
        <translation>it is too complex to draw</translation>
    </message>
    <message>
        <source>データを置くフォルダがわかりません（環境変数 XDG_DATA_HOME も HOME も設定されていません）</source>
        <translation>there is no data folder (neither XDG_DATA_HOME nor HOME is set)</translation>
    </message>
    <message>
        <source>ロックできません</source>
        <translation>cannot be locked</translation>
    </message>
    <message>
        <source>原因がわかりません</source>
        <translation>for an unknown reason</translation>
    </message>
    <message>
        <source>ファイルがありません</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>途中にフォルダでないものがあります</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>アクセスが許可されていません</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>ディスクに空きがありません</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>ディスクの割り当てを超えています</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>読み取り専用の場所です</source>
        <translation>a read-only place</translation>
    </message>
    <message>
        <source>名前が長すぎます</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>シンボリックリンクが多すぎます</source>
        <translation>too many symbolic links</translation>
    </message>
    <message>
        <source>入出力エラーです</source>
        <translation>an input/output error</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>メモリが足りません</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>システムのエラー %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>ファイル %1 に書き込めませんでした。<byte value="xd"/>
（%2）</source>
        <translation>The file %1 could not be written.<byte value="xd"/>
(%2)</translation>
    </message>
    <message>
        <source>出力するフラッシュ画像がまだありません。<byte value="xd"/>
%1<byte value="xd"/>
（%2）</source>
        <translation>There is no Flash movie to export yet.<byte value="xd"/>
%1<byte value="xd"/>
(%2)</translation>
    </message>
    <message>
        <source>復元用の描画の控えをフォルダ %1 に書き込めませんでした。<byte value="xd"/>
（%2）<byte value="xd"/>
このままでは、プログラムが異常終了したときに描画を復元できません。こまめに保存するか、フォルダの空きと書き込みの許可を確かめてください。</source>
        <translation>The recovery copy of the drawing could not be written into the folder %1.<byte value="xd"/>
(%2)<byte value="xd"/>
If the program ends abnormally now, the drawing cannot be restored. Save often, or check that the folder has room and may be written.</translation>
    </message>
    <message>
        <source>フラッシュ画像を書き込めませんでした。
%1
%2</source>
        <translation>The Flash movie could not be written.
%1
%2</translation>
    </message>
    <message>
        <source>フラッシュ画像を表示できませんでした。
%1
%2</source>
        <translation>The Flash movie could not be shown.
%1
%2</translation>
    </message>
    <message>
        <source>前回終了時の描画の控えが壊れているため、復元できません。<byte value="xd"/>
%1<byte value="xd"/>
（%2）</source>
        <translation>The copy of the drawing from the last session is damaged and cannot be restored.<byte value="xd"/>
%1<byte value="xd"/>
(%2)</translation>
    </message>
    <message>
        <source>作業ファイルを置くフォルダに書き込めません。
%1</source>
        <translation>The folder for the working files cannot be written.
%1</translation>
    </message>
    <message>
        <source>別のウィンドウと作業ファイルを共有します。
%1</source>
        <translation>This window shares its working files with another window.
%1</translation>
    </message>
    <message>
        <source>（復元用の控えを保存できません）</source>
        <translation> (the recovery copy cannot be saved)</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>nubiro-flash はグラフィカルなセッション（X11 または Wayland）の中で起動してください。画面が見つかりません。</source>
        <translation>nubiro-flash needs a graphical session (X11 or Wayland) to run: no display was found.</translation>
    </message>
</context>
<context>
    <name>OpenFailureText</name>
    <message>
        <source>キャンバスの幅</source>
        <translation>the canvas width</translation>
    </message>
    <message>
        <source>キャンバスの高さ</source>
        <translation>the canvas height</translation>
    </message>
    <message>
        <source>線分の数</source>
        <translation>the number of segments</translation>
    </message>
    <message>
        <source>線分 %1 の X</source>
        <translation>X of segment %1</translation>
    </message>
    <message>
        <source>線分 %1 の Y</source>
        <translation>Y of segment %1</translation>
    </message>
    <message>
        <source>線分 %1 の DX</source>
        <translation>DX of segment %1</translation>
    </message>
    <message>
        <source>線分 %1 の DY</source>
        <translation>DY of segment %1</translation>
    </message>
    <message>
        <source>線分 %1 の線の種類</source>
        <translation>the line style of segment %1</translation>
    </message>
    <message>
        <source>ピクセルの X 座標か終わりの印 -1</source>
        <translation>the X coordinate of a pixel or the end mark -1</translation>
    </message>
    <message>
        <source>ピクセルの X 座標</source>
        <translation>the X coordinate of a pixel</translation>
    </message>
    <message>
        <source>ピクセルの Y 座標</source>
        <translation>the Y coordinate of a pixel</translation>
    </message>
    <message>
        <source>ピクセル (%1, %2) の線分</source>
        <translation>the segment of pixel (%1, %2)</translation>
    </message>
    <message>
        <source>色見本 %1 の赤</source>
        <translation>the red of swatch %1</translation>
    </message>
    <message>
        <source>色見本 %1 の緑</source>
        <translation>the green of swatch %1</translation>
    </message>
    <message>
        <source>色見本 %1 の青</source>
        <translation>the blue of swatch %1</translation>
    </message>
    <message>
        <source>線の種類の最後の番号</source>
        <translation>the last line style number</translation>
    </message>
    <message>
        <source>線の種類 %1 の太さ</source>
        <translation>the width of line style %1</translation>
    </message>
    <message>
        <source>線の種類 %1 の色</source>
        <translation>the colour of line style %1</translation>
    </message>
    <message>
        <source>値</source>
        <translation>a value</translation>
    </message>
    <message>
        <source>%1 の前で内容が終わっています</source>
        <translation>the contents end before %1</translation>
    </message>
    <message>
        <source>%1 の行に数値がありません</source>
        <translation>the line of %1 holds no number</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; が整数ではありません</source>
        <translation>%1 &quot;%2&quot; is not a whole number</translation>
    </message>
    <message>
        <source>%1 が %2 ですが、線分がひとつもありません</source>
        <translation>%1 is %2, but there are no segments</translation>
    </message>
    <message>
        <source>%1 %2 が範囲 %3～%4 の外です</source>
        <translation>%1 %2 is outside the range %3 to %4</translation>
    </message>
    <message>
        <source>作業ファイル work を読み込めません</source>
        <translation>the work file cannot be read</translation>
    </message>
    <message>
        <source>ファイルを読み込めません（%1）</source>
        <translation>The file cannot be read (%1)</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>It is not an ordinary file</translation>
    </message>
    <message>
        <source>編集ファイルとしては大きすぎます</source>
        <translation>It is too large for an edit file</translation>
    </message>
    <message>
        <source>作業ファイル work に書き込めません（%1）</source>
        <translation>The work file cannot be written (%1)</translation>
    </message>
    <message>
        <source>展開できませんでした</source>
        <translation>It could not be unpacked</translation>
    </message>
    <message>
        <source>%1 行目: %2</source>
        <translation>line %1: %2</translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>配置</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>キャンバスの大きさ(96 dpi)(&amp;C)</source>
        <translation>At the &amp;canvas&apos;s size (96 dpi)</translation>
    </message>
    <message>
        <source>用紙に合わせる(&amp;F)</source>
        <translation>&amp;Fit to the page</translation>
    </message>
</context>
<context>
    <name>nubiro::Form1</name>
    <message>
        <source>太さ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>荒さ</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>自由線</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>直線</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>開く(&amp;O)</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>フラッシュ形式で出力</source>
        <translation>Export as Flash...</translation>
    </message>
    <message>
        <source>SVG形式で出力</source>
        <translation>Export as SVG...</translation>
    </message>
    <message>
        <source>PNG形式で出力</source>
        <translation>Export as PNG...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>編集(&amp;O)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Size...</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>バージョン(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>ファイルを開く</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>編集ファイル(*.nfla)</source>
        <translation>Edit files (*.nfla)</translation>
    </message>
    <message>
        <source>ファイルを保存</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>フラッシュ形式(*.swf)</source>
        <translation>Flash movies (*.swf)</translation>
    </message>
    <message>
        <source>SVG画像(*.svg)</source>
        <translation>SVG pictures (*.svg)</translation>
    </message>
    <message>
        <source>PNG画像(*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>ファイル %1 を開けませんでした。<byte value="xd"/>
%2。</source>
        <translation>The file %1 could not be opened.<byte value="xd"/>
%2.</translation>
    </message>
    <message>
        <source>ファイル %1 の内容は変更されてます。<byte value="xd"/>
変更を保存しますか？</source>
        <translation>The file %1 has been changed.<byte value="xd"/>
Do you want to save the changes?</translation>
    </message>
    <message>
        <source>内容が正しくありません。<byte value="xd"/>
</source>
        <translation>The contents are not valid.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>これ以上描けません。線の種類（太さと色の組み合わせ）が上限に達しています。</source>
        <translation>You cannot draw any more: the drawing holds as many line styles (pairs of width and colour) as it can.</translation>
    </message>
    <message>
        <source>これ以上描けません。線の数が上限に達しています。</source>
        <translation>You cannot draw any more: the drawing holds as many lines as it can.</translation>
    </message>
    <message>
        <source>ファイル %1 は開いている描画の編集ファイルです。<byte value="xd"/>
出力で置き換えると描画が失われるため、書き込みませんでした。別のファイル名を選んでください。</source>
        <translation>The file %1 is the edit file of the open drawing.<byte value="xd"/>
Replacing it with an export would lose the drawing, so nothing was written. Please choose another file name.</translation>
    </message>
    <message>
        <source>使い方(&amp;M)</source>
        <translation>&amp;Help Contents</translation>
    </message>
    <message>
        <source>新規(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>最近使ったファイル(&amp;R)</source>
        <translation>&amp;Recent Files</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>クリップボードにコピーできませんでした。<byte value="xd"/>
(%1)</source>
        <translation>The drawing could not be copied to the clipboard.<byte value="xd"/>
(%1)</translation>
    </message>
    <message>
        <source>（なし）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>一覧をクリア(&amp;C)</source>
        <translation>&amp;Clear the List</translation>
    </message>
    <message>
        <source>ファイル %1 が見つかりません。<byte value="xd"/>
最近使ったファイルの一覧から外しました。</source>
        <translation>The file %1 cannot be found.<byte value="xd"/>
It has been taken off the recent files.</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>拡大(&amp;I)</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>縮小(&amp;O)</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>等倍(&amp;A)</source>
        <translation>&amp;Actual Size</translation>
    </message>
    <message>
        <source>前回終了時に保存されていない描画があります。復元しますか？</source>
        <translation>A drawing was left unsaved when the program last ended. Do you want to restore it?</translation>
    </message>
    <message>
        <source><byte value="xd"/>
ファイル: %1</source>
        <translation><byte value="xd"/>
File: %1</translation>
    </message>
    <message>
        <source><byte value="xd"/>
フォルダ: %1</source>
        <translation><byte value="xd"/>
Folder: %1</translation>
    </message>
    <message>
        <source><byte value="xd"/>
日時: %1</source>
        <translation><byte value="xd"/>
Time: %1</translation>
    </message>
    <message>
        <source><byte value="xd"/>
線の数: %1</source>
        <translation><byte value="xd"/>
Lines: %1</translation>
    </message>
    <message>
        <source>復元</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>破棄</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>再生を出力(フラッシュ)</source>
        <translation>Export Replay as Flash...</translation>
    </message>
    <message>
        <source>再生を出力(SVG)</source>
        <translation>Export Replay as SVG...</translation>
    </message>
    <message>
        <source>再生(&amp;P)</source>
        <translation>&amp;Play Replay</translation>
    </message>
    <message>
        <source>次回まで残す</source>
        <translation>Keep for Next Time</translation>
    </message>
    <message>
        <source>選んだ色見本の成分（0〜255）</source>
        <translation>A component of the selected swatch (0 to 255)</translation>
    </message>
    <message>
        <source>ペンの色</source>
        <translation>Pen colour</translation>
    </message>
    <message>
        <source>色見本</source>
        <translation>Swatches</translation>
    </message>
    <message>
        <source>21 色の色見本。クリックした色がペンの色になり、R、G、B で変えられます。</source>
        <translation>21 colour swatches. The one clicked becomes the pen colour; R, G and B change it.</translation>
    </message>
    <message>
        <source>キャンバス</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <source>描画。押したまま動かすと、選んだ道具で線を描くか消します。</source>
        <translation>The drawing. Drag on it to draw or erase lines with the chosen tool.</translation>
    </message>
    <message>
        <source>描画の表示</source>
        <translation>Drawing</translation>
    </message>
    <message>
        <source>描画の待機</source>
        <translation>Ready to draw</translation>
    </message>
    <message>
        <source>線を描き終えるとフォーカスがここに戻ります。Tab で次の操作に移ります。</source>
        <translation>The focus comes back here after each line. Tab moves on to the controls.</translation>
    </message>
    <message>
        <source>手ぶれ補正</source>
        <translation>Stabiliser</translation>
    </message>
    <message>
        <source>筆圧</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>ここには線がありません。ペンはそのままです。</source>
        <translation>No line here. The pen is unchanged.</translation>
    </message>
    <message>
        <source>線のペンを取りました。</source>
        <translation>Took the pen of the line.</translation>
    </message>
    <message>
        <source>PDF形式で出力</source>
        <translation>Export as PDF...</translation>
    </message>
    <message>
        <source>印刷(&amp;P)</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>PDF文書(*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>%1 を印刷できませんでした。</source>
        <translation>%1 could not be printed.</translation>
    </message>
    <message>
        <source>再生を出力(WebP)</source>
        <translation>Export Replay as WebP...</translation>
    </message>
    <message>
        <source>再生を出力(GIF)</source>
        <translation>Export Replay as GIF...</translation>
    </message>
    <message>
        <source>GIF画像(*.gif)</source>
        <translation>GIF pictures (*.gif)</translation>
    </message>
    <message>
        <source>WebP画像(*.webp)</source>
        <translation>WebP pictures (*.webp)</translation>
    </message>
    <message>
        <source>再生の長さ</source>
        <translation>Replay Length</translation>
    </message>
    <message>
        <source>%1秒</source>
        <translation>%1 seconds</translation>
    </message>
</context>
<context>
    <name>nubiro::Form2</name>
    <message>
        <source>ピクセル</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>1000×1000以下にしてください</source>
        <translation>Please enter at most 1000×1000</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>幅は 1 から 1000 までの整数で入力してください。</source>
        <translation>Please enter the width as a whole number from 1 to 1000.</translation>
    </message>
    <message>
        <source>高さは 1 から 1000 までの整数で入力してください。</source>
        <translation>Please enter the height as a whole number from 1 to 1000.</translation>
    </message>
</context>
<context>
    <name>nubiro::FrmAbout</name>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>ｱﾌﾟﾘｹｰｼｮﾝ ﾀｲﾄﾙ</source>
        <translation>Application Title</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>連絡先</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>メール</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1のﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>nubiro::HelpWindow</name>
    <message>
        <source>:/help/help.ja.html</source>
        <comment>the help page in this language: help.LANGUAGE.html</comment>
        <translation>:/help/help.en.html</translation>
    </message>
    <message>
        <source>使い方</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>nubiro::ReplayView</name>
    <message>
        <source>再生</source>
        <translation>Replay</translation>
    </message>
</context>
</TS>
