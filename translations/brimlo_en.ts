<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AppSettings</name>
    <message>
        <source>設定ファイルの保存に失敗しました。</source>
        <translation>The settings file could not be saved.</translation>
    </message>
    <message>
        <source>設定ファイルを読み込めませんでした。既定の設定で始めます。</source>
        <translation>The settings file could not be read. Starting with the default settings.</translation>
    </message>
    <message>
        <source>通常のファイルではありません。</source>
        <translation>Not a regular file.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（%1 MiB まで）。</source>
        <translation>The file is too large (at most %1 MiB).</translation>
    </message>
    <message>
        <source>メモリが足りません。</source>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <source>ほかのプログラムが設定ファイルを使用中です。</source>
        <translation>Another program is using the settings file.</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Brimloのバージョン情報</source>
        <translation>About Brimlo</translation>
    </message>
</context>
<context>
    <name>CDriveDlg</name>
    <message>
        <source>ディスクに書き込む</source>
        <translation>Write to Disc</translation>
    </message>
    <message>
        <source>ドライブ(&amp;D)</source>
        <translation>&amp;Drive</translation>
    </message>
    <message>
        <source>空のディスク: %1、%2 セクタ</source>
        <translation>Blank disc: %1, %2 sectors</translation>
    </message>
    <message>
        <source>空でないディスク: %1</source>
        <translation>Disc not blank: %1</translation>
    </message>
    <message>
        <source>ディスクがありません</source>
        <translation>No disc</translation>
    </message>
</context>
<context>
    <name>CMainDlg</name>
    <message>
        <source>最小化(&amp;N)</source>
        <translation>Mi&amp;nimize</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Brimloのバージョン情報(&amp;A)...</source>
        <translation>&amp;About Brimlo...</translation>
    </message>
    <message>
        <source>ダミーデータ</source>
        <translation>Dummy data</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>全選択</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>詳細をデータから削除</source>
        <translation>Remove Details from Data</translation>
    </message>
    <message>
        <source>詳細をデータで選択</source>
        <translation>Select Details in Data</translation>
    </message>
    <message>
        <source>目標がイメージの固定部分（%1 セクタ）以下です。</source>
        <translation>The target is no larger than the image&apos;s fixed part (%1 sectors).</translation>
    </message>
    <message>
        <source>計算中</source>
        <translation>Measuring</translation>
    </message>
    <message>
        <source>書き込む組み合わせがありません。結果を選んで詳細に表示してください。</source>
        <translation>There is no combination to write. Choose a result to show it in the details.</translation>
    </message>
    <message>
        <source>イメージの大きさを求められませんでした。</source>
        <translation>The size of the image could not be determined.</translation>
    </message>
    <message>
        <source>目的(&amp;T)</source>
        <translation>&amp;Target</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>追加(&amp;A)</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>De&amp;lete</translation>
    </message>
    <message>
        <source>媒体...</source>
        <translation>Disc...</translation>
    </message>
    <message>
        <source>データ(&amp;O)</source>
        <translation>&amp;Data</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>ダミー(&amp;U)</source>
        <translation>Dumm&amp;y</translation>
    </message>
    <message>
        <source>削除(&amp;K)</source>
        <translation>Rem&amp;ove</translation>
    </message>
    <message>
        <source>全削除(&amp;V)</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>イメージで計算(&amp;W)</source>
        <translation>Count as ima&amp;ge</translation>
    </message>
    <message>
        <source>選択データを含む結果のみ(&amp;C)</source>
        <translation>&amp;With selected data</translation>
    </message>
    <message>
        <source>結果数を制限(&amp;L)</source>
        <translation>&amp;No more than</translation>
    </message>
    <message>
        <source>検索(&amp;F)</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>結果(&amp;R)</source>
        <translation>&amp;Results</translation>
    </message>
    <message>
        <source>ソート</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>マージ＆バケット(&amp;P)</source>
        <translation>Merge &amp;&amp; buc&amp;ket</translation>
    </message>
    <message>
        <source>クィック(&amp;Q)</source>
        <translation>&amp;Quick</translation>
    </message>
    <message>
        <source>抽出(&amp;H)</source>
        <translation>Kee&amp;p</translation>
    </message>
    <message>
        <source>除外(&amp;Y)</source>
        <translation>Re&amp;ject</translation>
    </message>
    <message>
        <source>制限(&amp;G)</source>
        <translation>&amp;Restrict</translation>
    </message>
    <message>
        <source>処理を継続する(&amp;N)</source>
        <translation>C&amp;hain filters</translation>
    </message>
    <message>
        <source>戻す(&amp;Z)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>イメージ</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>残り</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>詳細(&amp;I)</source>
        <translation>Deta&amp;ils</translation>
    </message>
    <message>
        <source>書き込み...</source>
        <translation>Write...</translation>
    </message>
    <message>
        <source>詳細をデータから</source>
        <translation>Details in data:</translation>
    </message>
    <message>
        <source>削除(&amp;J)</source>
        <translation>Remo&amp;ve</translation>
    </message>
    <message>
        <source>選択(U)</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>ドライブの空のディスク(&amp;R)...</source>
        <translation>Blank Disc in a D&amp;rive...</translation>
    </message>
    <message>
        <source>空のディスクが入ったドライブが見つかりません。</source>
        <translation>No drive with a blank disc was found.</translation>
    </message>
    <message>
        <source>集計中</source>
        <translation>Counting</translation>
    </message>
    <message>
        <source>最良の組み合わせを表示	Ctrl+B</source>
        <translation>Show the Best Combination	Ctrl+B</translation>
    </message>
    <message>
        <source>複数ディスクに振り分け</source>
        <translation>Spread over Several Discs</translation>
    </message>
    <message>
        <source>振り分け中</source>
        <translation>Spreading</translation>
    </message>
    <message>
        <source>振り分けを開始できませんでした。</source>
        <translation>Spreading over several discs could not be started.</translation>
    </message>
    <message>
        <source>中断</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>検索</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>検索中</source>
        <translation>Searching</translation>
    </message>
    <message>
        <source>ワーカースレッドの終了を確認できませんでした。<byte value="xd"/>
このソフトの再起動を推奨します。</source>
        <translation>The worker thread could not be confirmed to have ended.<byte value="xd"/>
Please restart the program.</translation>
    </message>
    <message>
        <source>検索を開始できませんでした。</source>
        <translation>The search could not be started.</translation>
    </message>
    <message>
        <source>目的追加</source>
        <translation>Add Target</translation>
    </message>
    <message>
        <source>新規目的</source>
        <translation>New target</translation>
    </message>
    <message>
        <source>目的編集</source>
        <translation>Edit Target</translation>
    </message>
    <message>
        <source>選択中の目的を削除します。よろしいですか？</source>
        <translation>Delete the selected target?</translation>
    </message>
    <message>
        <source>ISOイメージファイルを作成(&amp;I)...</source>
        <translation>Create an ISO &amp;Image File...</translation>
    </message>
    <message>
        <source>ディスクに書き込む(&amp;D)...</source>
        <translation>Write to &amp;Disc...</translation>
    </message>
    <message>
        <source>ISOイメージファイルの保存</source>
        <translation>Save ISO Image File</translation>
    </message>
    <message>
        <source>ISOイメージファイルを作成しています。
%1</source>
        <translation>Creating the ISO image file.
%1</translation>
    </message>
    <message>
        <source>ディスクに書き込んでいます。
%1</source>
        <translation>Writing to the disc.
%1</translation>
    </message>
    <message>
        <source>ISOイメージファイルを作成しました（%1 セクタ）。
ファイルと照合し、違いはありませんでした。</source>
        <translation>The ISO image file has been created (%1 sectors).
It was compared with the files and matches them.</translation>
    </message>
    <message>
        <source>ディスクに書き込みました（%1 セクタ）。
ファイルと照合し、違いはありませんでした。</source>
        <translation>The disc has been written (%1 sectors).
It was compared with the files and matches them.</translation>
    </message>
    <message>
        <source>書き込みました（%1 セクタ）が、ファイルと照合して違いが見つかりました。</source>
        <translation>Written (%1 sectors), but a comparison with the files found differences.</translation>
    </message>
    <message>
        <source>ほか %1 件</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>書き込みを中止しました。ISOイメージファイルは作成されていません。</source>
        <translation>Writing was cancelled. No ISO image file has been created.</translation>
    </message>
    <message>
        <source>書き込みを中止しました。ディスクは使えなくなっている場合があります。</source>
        <translation>Writing was cancelled. The disc may no longer be usable.</translation>
    </message>
    <message>
        <source>書き込みに失敗しました。</source>
        <translation>Writing failed.</translation>
    </message>
    <message>
        <source>集計を中止</source>
        <translation>Stop Counting</translation>
    </message>
    <message>
        <source>ファイルを追加...</source>
        <translation>Add Files...</translation>
    </message>
    <message>
        <source>フォルダを追加...</source>
        <translation>Add a Folder...</translation>
    </message>
    <message>
        <source>Joliet（Windowsが読む名前）には、ファイルでもフォルダでもない次の %1 項目が入っていません（Rock Ridgeにはあります）。</source>
        <translation>Joliet (the names Windows reads) lacks the following %1 entries, which are neither files nor folders (Rock Ridge holds them).</translation>
    </message>
    <message>
        <source>データのない項目（空のファイルや空のフォルダ）は登録しませんでした。</source>
        <translation>Items without data (empty files or empty folders) were not added to the list.</translation>
    </message>
    <message>
        <source>以前の結果</source>
        <translation>Earlier</translation>
    </message>
    <message>
        <source>この組み合わせは以前の検索・プラン・目標で求めたものです（目標 %1 セクタ）。</source>
        <translation>This combination was found by an earlier search, plan or target (target %1 sectors).</translation>
    </message>
    <message>
        <source>%1&#x3000;%2 MB（%3 セクタ）(&amp;%4)</source>
        <translation>&amp;%4 %1  %2 MB (%3 sectors)</translation>
    </message>
    <message>
        <source>イメージは %1 セクタで、目標の %2 セクタより大きいため、書き込みませんでした。</source>
        <translation>The image takes %1 sectors, more than the target of %2 sectors; nothing was written.</translation>
    </message>
    <message>
        <source>この組み合わせは目標 %1 セクタで求めたものです。</source>
        <translation>This combination was found for a target of %1 sectors.</translation>
    </message>
    <message>
        <source>書き込み先はデバイスです。イメージはファイルにだけ書き込めます。</source>
        <translation>The destination is a device. An image can be written into a file only.</translation>
    </message>
    <message>
        <source>書き込み先はフォルダーです。ファイル名を指定してください。</source>
        <translation>The destination is a folder. Give a file name.</translation>
    </message>
    <message>
        <source>書き込み先は FIFO かソケットです。イメージは通常のファイルにだけ書き込めます。</source>
        <translation>The destination is a FIFO or a socket. An image can be written into a regular file only.</translation>
    </message>
    <message>
        <source>書き込み先のファイルは読み取り専用です。</source>
        <translation>The destination file is read-only.</translation>
    </message>
    <message>
        <source>書き込み先のシンボリックリンクをたどれません。</source>
        <translation>The destination&apos;s symbolic links cannot be followed.</translation>
    </message>
    <message>
        <source>書き込み先のフォルダーを使えません。</source>
        <translation>The destination folder cannot be used.</translation>
    </message>
    <message>
        <source>書き込み先のフォルダーにファイルを作成できません。</source>
        <translation>No file can be created in the destination folder.</translation>
    </message>
    <message>
        <source>書き込み先の空き容量が足りません（空き %1 バイト、イメージ %2 バイト）。</source>
        <translation>Not enough free space at the destination (%1 bytes free, the image takes %2 bytes).</translation>
    </message>
    <message>
        <source>作成したイメージにファイル名を付けられません。</source>
        <translation>The image made cannot be given the file&apos;s name.</translation>
    </message>
    <message>
        <source>何も書き込んでいません。</source>
        <translation>Nothing was written.</translation>
    </message>
    <message>
        <source>フォルダを分けられませんでした。
%1</source>
        <translation>A folder could not be split.
%1</translation>
    </message>
    <message>
        <source>全ディスクをISOイメージファイルに作成(&amp;A)...</source>
        <translation>Create ISO Image Files of &amp;All Discs...</translation>
    </message>
    <message>
        <source>全ディスクを順に書き込む(&amp;B)...</source>
        <translation>Write All Discs in &amp;Turn...</translation>
    </message>
    <message>
        <source>ファイル一覧を保存(&amp;L)...</source>
        <translation>Save the &amp;List of Files...</translation>
    </message>
    <message>
        <source>ISOイメージファイルの保存（名前にディスクの番号 _01、_02... が付きます）</source>
        <translation>Save ISO Image Files (the disc numbers _01, _02... are added to the name)</translation>
    </message>
    <message>
        <source>ファイル一覧の保存</source>
        <translation>Save List of Files</translation>
    </message>
    <message>
        <source>ファイル一覧 (*.txt)</source>
        <translation>Lists of files (*.txt)</translation>
    </message>
    <message>
        <source>次のファイルは既にあります。置き換えますか？
%1</source>
        <translation>These files already exist. Replace them?
%1</translation>
    </message>
    <message>
        <source>ISOイメージファイルを作成しています（%1 / %2 枚目）。
%3</source>
        <translation>Creating the ISO image file (disc %1 of %2).
%3</translation>
    </message>
    <message>
        <source>ディスクに書き込んでいます（%1 / %2 枚目）。
%3</source>
        <translation>Writing to the disc (disc %1 of %2).
%3</translation>
    </message>
    <message>
        <source>%1 / %2 枚目の空のディスクを %3 に入れて、OK を押してください。</source>
        <translation>Put the blank disc %1 of %2 into %3 and press OK.</translation>
    </message>
    <message>
        <source>ISOイメージファイル %1 個を作成しました。
どれもファイルと照合し、違いはありませんでした。
ファイル一覧: %2</source>
        <translation>%1 ISO image files have been created.
Each was compared with the files and no differences were found.
List of files: %2</translation>
    </message>
    <message>
        <source>ディスク %1 枚に書き込みました。
どれもファイルと照合し、違いはありませんでした。</source>
        <translation>%1 discs have been written.
Each was compared with the files and no differences were found.</translation>
    </message>
    <message>
        <source>%1 / %2 枚目: %3</source>
        <translation>Disc %1 of %2: %3</translation>
    </message>
    <message>
        <source>書き込みを中止しました。</source>
        <translation>Writing was cancelled.</translation>
    </message>
    <message>
        <source>%1 枚目までは書き込み済みです。</source>
        <translation>The discs before it (%1) have been written.</translation>
    </message>
    <message>
        <source>ファイル一覧を保存できませんでした。
%1</source>
        <translation>The list of files could not be saved.
%1</translation>
    </message>
    <message>
        <source>ファイル一覧を保存しました（%1 ファイル）。</source>
        <translation>The list of files has been saved (%1 files).</translation>
    </message>
    <message>
        <source>「イメージで計算」をオンにして求め直すと、ファイルシステムの分も目標に収まります。</source>
        <translation>Tick &quot;Count as image&quot; and search or plan again: the filesystem is then counted within the target.</translation>
    </message>
    <message>
        <source>ソート中</source>
        <translation>Sorting</translation>
    </message>
    <message>
        <source>絞り込み中</source>
        <translation>Filtering</translation>
    </message>
</context>
<context>
    <name>CSizeDlg</name>
    <message>
        <source>ダミーファイル入力</source>
        <translation>Dummy File</translation>
    </message>
    <message>
        <source>名前(&amp;N)</source>
        <translation>&amp;Name</translation>
    </message>
</context>
<context>
    <name>CSizingProgressDlg</name>
    <message>
        <source>ファイルのサイズを調べています。</source>
        <translation>Measuring the sizes of the files.</translation>
    </message>
    <message>
        <source>調べたファイル: %1 個、フォルダ: %2 個</source>
        <translation>Files measured: %1, folders: %2</translation>
    </message>
</context>
<context>
    <name>CWorkProgressDlg</name>
    <message>
        <source>残り %1:%2</source>
        <translation>%1:%2 left</translation>
    </message>
    <message>
        <source>%1&#x3000;%2</source>
        <translation>%1  %2</translation>
    </message>
    <message>
        <source>書き込み中</source>
        <translation>Writing</translation>
    </message>
    <message>
        <source>照合中</source>
        <translation>Comparing</translation>
    </message>
    <message>
        <source>全体</source>
        <translation>Overall</translation>
    </message>
</context>
<context>
    <name>DialogTexts</name>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>中止しています...</source>
        <translation>Stopping...</translation>
    </message>
</context>
<context>
    <name>ImageTexts</name>
    <message>
        <source>xorriso が見つかりません。<byte value="xd"/>
イメージの作成とディスクへの書き込みには xorriso が必要です。</source>
        <translation>xorriso was not found.<byte value="xd"/>
Creating images and writing discs need xorriso.</translation>
    </message>
    <message>
        <source>ドライブを調べています。</source>
        <translation>Looking at the drives.</translation>
    </message>
    <message>
        <source>ファイルのない項目（ダミーデータなど）を含むため、イメージにできません。</source>
        <translation>The combination holds items without a file (dummy data, for instance), so it cannot be made into an image.</translation>
    </message>
    <message>
        <source>同じ名前の項目が複数あるため、イメージの最上位に並べられません。</source>
        <translation>Several items have the same name, so they cannot all stand at the top of the image.</translation>
    </message>
    <message>
        <source>ISOイメージ (*.iso)</source>
        <translation>ISO images (*.iso)</translation>
    </message>
    <message>
        <source>光学ドライブが見つかりません。</source>
        <translation>No optical drive was found.</translation>
    </message>
</context>
<context>
    <name>ListColumns</name>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>MByte</source>
        <translation>MByte</translation>
    </message>
    <message>
        <source>Byte</source>
        <translation>Byte</translation>
    </message>
    <message>
        <source>Sector</source>
        <translation>Sector</translation>
    </message>
    <message>
        <source>フルパス</source>
        <translation>Full path</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>差</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>数</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>詳細</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
</context>
<context>
    <name>MediaTable</name>
    <message>
        <source>CD-R 74分</source>
        <translation>CD-R 74 min</translation>
    </message>
    <message>
        <source>CD-R 80分</source>
        <translation>CD-R 80 min</translation>
    </message>
    <message>
        <source>DVD-R</source>
        <translation>DVD-R</translation>
    </message>
    <message>
        <source>DVD+R</source>
        <translation>DVD+R</translation>
    </message>
    <message>
        <source>DVD-R DL</source>
        <translation>DVD-R DL</translation>
    </message>
    <message>
        <source>DVD+R DL</source>
        <translation>DVD+R DL</translation>
    </message>
    <message>
        <source>BD-R</source>
        <translation>BD-R</translation>
    </message>
    <message>
        <source>BD-R DL</source>
        <translation>BD-R DL</translation>
    </message>
    <message>
        <source>BD-R XL 100GB</source>
        <translation>BD-R XL 100GB</translation>
    </message>
    <message>
        <source>BD-R XL 128GB</source>
        <translation>BD-R XL 128GB</translation>
    </message>
</context>
<context>
    <name>PathUnits</name>
    <message>
        <source>リストへの登録に失敗しました。</source>
        <translation>Some of the dropped items could not be added to the list.</translation>
    </message>
</context>
<context>
    <name>RunNotes</name>
    <message>
        <source>一覧の組み合わせ: %1 件</source>
        <translation>Combinations listed: %1</translation>
    </message>
    <message>
        <source>すべての組み合わせ: %1 件</source>
        <translation>All combinations: %1</translation>
    </message>
    <message>
        <source>すべての組み合わせ: 中断したため数えていません。</source>
        <translation>All combinations: not counted, as counting was stopped.</translation>
    </message>
    <message>
        <source>すべての組み合わせ: 目標が大きすぎるため数えていません。</source>
        <translation>All combinations: not counted, as the target is too large.</translation>
    </message>
    <message>
        <source>すべての組み合わせ: メモリが足りず数えられませんでした。</source>
        <translation>All combinations: not enough memory to count them.</translation>
    </message>
    <message>
        <source>結果数の制限で一覧を打ち切りました。</source>
        <translation>The list was cut short at the limit on results.</translation>
    </message>
    <message>
        <source>結果数の制限に達しました。</source>
        <translation>The limit on results was reached.</translation>
    </message>
    <message>
        <source>検索を中断したため、一覧は途中までです。</source>
        <translation>The search was stopped, so the list is incomplete.</translation>
    </message>
    <message>
        <source>メモリが足りず、一覧を打ち切りました。</source>
        <translation>Memory ran out, so the list was cut short.</translation>
    </message>
    <message>
        <source>最良の合計: 中断したため求めていません。</source>
        <translation>Best total: not found, as the search for it was stopped.</translation>
    </message>
    <message>
        <source>最良の合計: 目標に収まる組み合わせはありません。</source>
        <translation>Best total: no combination fits the target.</translation>
    </message>
    <message>
        <source>最良の合計: %1 MByte（差 %2、確定）</source>
        <translation>Best total: %1 MByte (%2 left, final)</translation>
    </message>
    <message>
        <source>最良の合計: %1 MByte（差 %2、未確定）</source>
        <translation>Best total: %1 MByte (%2 left, not final)</translation>
    </message>
    <message>
        <source>最良の組み合わせは Ctrl+B で詳細に表示します。</source>
        <translation>Ctrl+B shows the best combination in the details.</translation>
    </message>
    <message>
        <source>振り分けられるデータがありません。</source>
        <translation>There is no data to spread over discs.</translation>
    </message>
    <message>
        <source>ディスク %1 枚に振り分けました。</source>
        <translation>Discs used: %1.</translation>
    </message>
    <message>
        <source>下限（データの合計 ÷ 目標、切り上げ）: %1 枚</source>
        <translation>Lower bound (total of the data ÷ target, rounded up): %1</translation>
    </message>
    <message>
        <source>下限に達しています。これより少ない枚数にはできません。</source>
        <translation>The lower bound is met. No fewer discs will do.</translation>
    </message>
    <message>
        <source>下限には届きませんが、これより少ない枚数にはできません。</source>
        <translation>The lower bound is not met, but no fewer discs will do.</translation>
    </message>
    <message>
        <source>これより少ない枚数にできるかは確かめられませんでした。</source>
        <translation>Whether fewer discs would do could not be settled.</translation>
    </message>
    <message>
        <source>目標より大きいため除いたデータ: %1 件</source>
        <translation>Data left out as larger than the target: %1</translation>
    </message>
    <message>
        <source>最少（下限 %1）</source>
        <translation>Fewest (≥ %1)</translation>
    </message>
    <message>
        <source>未確定（下限 %1）</source>
        <translation>Open (≥ %1)</translation>
    </message>
    <message>
        <source>目標より大きいため、次のデータは振り分けから除きました。</source>
        <translation>The following data are larger than the target and were left out:</translation>
    </message>
    <message>
        <source>%1（%2 MByte）</source>
        <translation>%1 (%2 MByte)</translation>
    </message>
    <message>
        <source>ほか %1 件</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>振り分けを中断しました。</source>
        <translation>Spreading over several discs was stopped.</translation>
    </message>
    <message>
        <source>ディスク %1 枚に振り分けました。目標より大きいデータ %2 件は含みません。</source>
        <translation>Discs used: %1. The %2 items larger than the target are not on them.</translation>
    </message>
    <message>
        <source>分けたフォルダ: %1 個</source>
        <translation>Folders split: %1</translation>
    </message>
</context>
<context>
    <name>SearchStart</name>
    <message>
        <source>処理データ数が多すぎます。254以下にしてください。</source>
        <translation>There are too many data rows. Use 254 or fewer.</translation>
    </message>
    <message>
        <source>データの合計が目標以下です。</source>
        <translation>The total of the data is no larger than the target.</translation>
    </message>
    <message>
        <source>選択データの合計が目標を超えています。</source>
        <translation>The total of the selected data is larger than the target.</translation>
    </message>
    <message>
        <source>メモリ確保に失敗しました。</source>
        <translation>Memory could not be allocated.</translation>
    </message>
</context>
</TS>
