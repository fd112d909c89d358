<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AppSettings</name>
    <message>
        <source>設定ファイルの保存に失敗しました。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Brimloのバージョン情報</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDriveDlg</name>
    <message>
        <source>ディスクに書き込む</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ドライブ(&amp;D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空のディスク: %1、%2 セクタ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空でないディスク: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ディスクがありません</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMainDlg</name>
    <message>
        <source>最小化(&amp;N)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brimloのバージョン情報(&amp;A)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ダミーデータ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>削除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>詳細をデータから削除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>詳細をデータで選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目標がイメージの固定部分（%1 セクタ）以下です。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>計算中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>書き込む組み合わせがありません。結果を選んで詳細に表示してください。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>イメージの大きさを求められませんでした。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目的(&amp;T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>追加(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>媒体...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>データ(&amp;O)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>合計</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ダミー(&amp;U)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>削除(&amp;K)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全削除(&amp;V)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>イメージで計算(&amp;W)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選択データを含む結果のみ(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>結果数を制限(&amp;L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>検索(&amp;F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>結果(&amp;R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ソート</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>マージ＆バケット(&amp;P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>クィック(&amp;Q)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>抽出(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>除外(&amp;Y)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制限(&amp;G)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>処理を継続する(&amp;N)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>戻す(&amp;Z)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>イメージ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>残り</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>詳細(&amp;I)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>書き込み...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>詳細をデータから</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>削除(&amp;J)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選択(U)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ドライブの空のディスク(&amp;R)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空のディスクが入ったドライブが見つかりません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>集計中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最良の組み合わせを表示	Ctrl+B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>複数ディスクに振り分け</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>振り分け中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>振り分けを開始できませんでした。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中断</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>検索</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>検索中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ワーカースレッドの終了を確認できませんでした。<byte value="xd"/>
このソフトの再起動を推奨します。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>検索を開始できませんでした。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目的追加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新規目的</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目的編集</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選択中の目的を削除します。よろしいですか？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISOイメージファイルを作成(&amp;I)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ディスクに書き込む(&amp;D)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISOイメージファイルの保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISOイメージ (*.iso)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISOイメージファイルを作成しています。
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ディスクに書き込んでいます。
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>光学ドライブが見つかりません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISOイメージファイルを作成しました（%1 セクタ）。
ファイルと照合し、違いはありませんでした。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ディスクに書き込みました（%1 セクタ）。
ファイルと照合し、違いはありませんでした。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>書き込みました（%1 セクタ）が、ファイルと照合して違いが見つかりました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ほか %1 件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>書き込みを中止しました。ISOイメージファイルは作成されていません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>書き込みを中止しました。ディスクは使えなくなっている場合があります。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>書き込みに失敗しました。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSizeDlg</name>
    <message>
        <source>ダミーファイル入力</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名前(&amp;N)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSizingProgressDlg</name>
    <message>
        <source>ファイルのサイズを調べています。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>調べたファイル: %1 個、フォルダ: %2 個</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CWorkProgressDlg</name>
    <message>
        <source>&#x3000;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>残り %1:%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogTexts</name>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中止しています...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageTexts</name>
    <message>
        <source>xorriso が見つかりません。<byte value="xd"/>
イメージの作成とディスクへの書き込みには xorriso が必要です。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ドライブを調べています。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルのない項目（ダミーデータなど）を含むため、イメージにできません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同じ名前の項目が複数あるため、イメージの最上位に並べられません。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListColumns</name>
    <message>
        <source>名前</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MByte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>フルパス</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>合計</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>詳細</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MediaTable</name>
    <message>
        <source>CD-R 74分</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CD-R 80分</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVD-R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVD+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVD-R DL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVD+R DL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BD-R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BD-R DL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BD-R XL 100GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BD-R XL 128GB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PathUnits</name>
    <message>
        <source>リストへの登録に失敗しました。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunNotes</name>
    <message>
        <source>一覧の組み合わせ: %1 件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>すべての組み合わせ: %1 件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>すべての組み合わせ: 中断したため数えていません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>すべての組み合わせ: 目標が大きすぎるため数えていません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>すべての組み合わせ: メモリが足りず数えられませんでした。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>結果数の制限で一覧を打ち切りました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>結果数の制限に達しました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>検索を中断したため、一覧は途中までです。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>メモリが足りず、一覧を打ち切りました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最良の合計: 中断したため求めていません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最良の合計: 目標に収まる組み合わせはありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最良の合計: %1 MByte（差 %2、確定）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最良の合計: %1 MByte（差 %2、未確定）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最良の組み合わせは Ctrl+B で詳細に表示します。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>振り分けられるデータがありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ディスク %1 枚に振り分けました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下限（データの合計 ÷ 目標、切り上げ）: %1 枚</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下限に達しています。これより少ない枚数にはできません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下限には届きませんが、これより少ない枚数にはできません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>これより少ない枚数にできるかは確かめられませんでした。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目標より大きいため除いたデータ: %1 件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最少（下限 %1）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未確定（下限 %1）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目標より大きいため、次のデータは振り分けから除きました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1（%2 MByte）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ほか %1 件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>振り分けを中断しました。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchStart</name>
    <message>
        <source>処理データ数が多すぎます。254以下にしてください。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>データの合計が目標以下です。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選択データの合計が目標を超えています。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>メモリ確保に失敗しました。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
