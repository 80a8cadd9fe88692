// The franchise analytics screen's figures: the members of the chosen
// period's answer, the KPI scope the owner picks among them and the franchise
// the account owns. Figures load on opening and on every change of period or
// day; a request is never cancelled, but only the answer of the latest one is
// applied, so the period on screen is always the period whose figures show.
import { useEffect, useMemo, useRef, useState } from "react";
import {
  FranchiseService,
  type FranchiseAnalyticsBranch,
  type FranchiseInfo,
} from "../../services/franchiseService";
import {
  aggregateKpis,
  getDateRange,
  keepScope,
  scopedMembers,
} from "../../domain/franchise/franchiseFigures";
import { usePeriodChoice } from "../usePeriodChoice";
import { errorText } from "../../utils/errorText";

export function useFranchiseAnalytics() {
  const choice = usePeriodChoice();
  const { period, selectedDate, customStart, customEnd } = choice;
  const [branches, setBranches] = useState<FranchiseAnalyticsBranch[]>([]);
  const [selectedBranchIds, setSelectedBranchIds] = useState<number[]>([]);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const [franchiseInfo, setFranchiseInfo] = useState<FranchiseInfo | null>(null);
  const latestLoad = useRef(0);

  const range = useMemo(
    () =>
      getDateRange({
        period,
        selectedDate,
        customStartDate: customStart,
        customEndDate: customEnd,
      }),
    [period, selectedDate, customStart, customEnd],
  );

  // Asked once per visit; an answer that arrives after the screen was left is dropped.
  useEffect(() => {
    let shown = true;
    void FranchiseService.getMyFranchise().then((info) => {
      if (shown) setFranchiseInfo(info);
    });
    return () => {
      shown = false;
    };
  }, []);

  useEffect(() => {
    const load = ++latestLoad.current;
    const current = () => load === latestLoad.current;
    setLoading(true);
    setError(null);
    FranchiseService.getFranchiseAnalytics(range.start, range.end).then(
      (answer) => {
        if (!current()) return;
        const members = Array.isArray(answer?.branches) ? answer.branches : [];
        setBranches(members);
        setSelectedBranchIds((scope) => keepScope(scope, members));
        setLoading(false);
      },
      (failure: unknown) => {
        if (!current()) return;
        setError(errorText(failure, String(failure)));
        setBranches([]);
        setSelectedBranchIds([]);
        setLoading(false);
      },
    );
  }, [range]);

  // Leaving the screen sets every answer still under way aside.
  useEffect(
    () => () => {
      latestLoad.current += 1;
    },
    [],
  );

  const kpiData = useMemo(
    () =>
      branches.length === 0
        ? null
        : aggregateKpis(scopedMembers(branches, selectedBranchIds), range.start, range.end),
    [branches, selectedBranchIds, range],
  );

  const toggleBranch = (id: number) =>
    setSelectedBranchIds((scope) =>
      scope.includes(id) ? scope.filter((x) => x !== id) : [...scope, id],
    );
  const selectAll = () => setSelectedBranchIds(branches.map((m) => m.branch_user_id));

  return {
    ...choice,
    branches,
    branchCount: branches.length,
    selectedBranchIds,
    kpiData,
    loading,
    error,
    franchiseInfo,
    toggleBranch,
    selectAll,
  };
}
