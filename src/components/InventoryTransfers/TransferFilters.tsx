// The filters row: the search box, the status filter and the branch filter,
// whose search text is kept between openings by the screen.
import { useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import type { TransferDestination } from "../../services/inventoryTransferService";
import { ChoiceList } from "./ChoiceList";
import { TRANSFER_STATUSES, branchLabel } from "../../domain/inventoryTransfers/transferRules";

interface TransferFiltersProps {
  search: string;
  onSearch: (text: string) => void;
  status: string;
  onStatus: (status: string) => void;
  destinations: readonly TransferDestination[];
  branch: number | "All";
  onBranch: (branch: number | "All") => void;
}

export function TransferFilters(props: TransferFiltersProps) {
  const { t } = useLanguage();
  const [open, setOpen] = useState(false);
  const [branchSearch, setBranchSearch] = useState("");
  const chosen = props.destinations.find((d) => d.user_id === props.branch);
  return (
    <div className="transfer-filters">
      <input
        type="search"
        aria-label={t("inventoryTransfers.searchPlaceholder")}
        placeholder={t("inventoryTransfers.searchPlaceholder")}
        value={props.search}
        onChange={(event) => props.onSearch(event.target.value)}
      />
      <select
        aria-label={t("inventoryTransfers.table.status")}
        value={props.status}
        onChange={(event) => props.onStatus(event.target.value)}
      >
        <option value="All">{t("inventoryTransfers.allStatus")}</option>
        {TRANSFER_STATUSES.map((status) => (
          <option key={status} value={status}>
            {t(`inventoryTransfers.statuses.${status}`)}
          </option>
        ))}
      </select>
      <ChoiceList
        shown={chosen ? branchLabel(chosen) : t("inventoryTransfers.allBranches")}
        entries={props.destinations.map((d) => ({ value: d.user_id, label: branchLabel(d) }))}
        clearLabel={t("inventoryTransfers.allBranches")}
        emptyText="No branches found"
        placeholder="Search branches..."
        open={open}
        setOpen={setOpen}
        search={branchSearch}
        setSearch={setBranchSearch}
        onChoose={(value) => props.onBranch(value ?? "All")}
      />
    </div>
  );
}
